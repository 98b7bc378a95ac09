/*
 * Picks the enable mask from the mode alone, returning one of the passed words or no value.
 */
#include "mixer/AccessRightsEnableMask.h"

#include "store/AccessRights.h"

std::optional<uint32_t> userRightsEnableMask(int mode, uint32_t adminWord)
{
    // Every other mode, user mode included, gets no mask.
    if (mode == ADMIN_MODE)
        return adminWord;
    return std::nullopt;
}

std::optional<uint32_t> lockedRightsEnableMask(int mode, uint32_t userWord, uint32_t adminWord)
{
    switch (mode) {
    case ADMIN_MODE:
        return adminWord;
    case USER_MODE:
        return userWord;
    default:
        return std::nullopt;
    }
}
