/*
 * Picks the rights word that applies for a lock state and a mode, and gives the dialog text for
 * each bit of unit and preset rights words, indexed by bit number.
 */
#include "store/AccessRights.h"

uint32_t AccessRights::select(bool locked, int mode, uint32_t lockedWord, uint32_t userWord,
                              uint32_t adminWord, uint32_t developerWord)
{
    // The lock is checked first, so the mode has no effect while the unit is locked.
    if (locked)
        return lockedWord;
    switch (mode) {
    case USER_MODE:
        return userWord;
    case ADMIN_MODE:
        return adminWord;
    // Mode 2 lands here, and so does every mode other than 0 or 1.
    default:
        return developerWord;
    }
}

namespace UnitAccessRights {

QString label(int bit)
{
    // The index is the bit number, in the order of UnitAccessRights::Flag; the array has BitCount
    // entries, so each new flag needs a label here.
    static const char* const kLabels[BitCount] = {
        "Load Presets (Attention: Disabling leads to severe restrictions for the user!)",
        "Save Presets",
        "Enable Front Panel Access",
        "Enable Display Lock Control",
        "Change Locked Access Rights",
        "Change Unit Name",
        "Lock Automatically After Power Cycle",
        "Change Unit Configuration (Network, AutoStandby, Startup Preset)",
        "Load Empty Preset",
        "Upgrade the Unit Firmware",
        "Change User Access Rights",
    };
    // An index outside the table returns an empty string instead of reading past the array.
    if (bit < 0 || bit >= BitCount)
        return {};
    return QString::fromLatin1(kLabels[bit]);
}

} // namespace UnitAccessRights

namespace PresetAccessRights {

QString label(int bit)
{
    // These cases are bit numbers, not masks: bit 1 is OutputChannel, whose mask is 2.
    switch (bit) {
    case 0:
        return QStringLiteral("Access Input Channel");
    case 1:
        return QStringLiteral("Access Output Channel");
    default:
        return {};
    }
}

} // namespace PresetAccessRights
