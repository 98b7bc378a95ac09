#include "store/AccessRights.h"

uint32_t AccessRights::select(bool locked, int mode, uint32_t lockedWord, uint32_t userWord,
                              uint32_t adminWord, uint32_t developerWord)
{
    if (locked)
        return lockedWord;
    switch (mode) {
    case USER_MODE:
        return userWord;
    case ADMIN_MODE:
        return adminWord;
    default:
        return developerWord;
    }
}
