#pragma once

#include <QString>
#include <cstdint>

// A unit's user mode, the value of "CurrentModeTypeSubject".
enum UserModeType
{
    USER_MODE = 0,
    ADMIN_MODE = 1,
    DEVELOPER_MODE = 2,
};

// The bits of a unit access-rights word; bits 11 to 31 carry no meaning.
namespace UnitAccessRights {
enum Flag : uint32_t
{
    LoadPresets = 1u << 0,
    SavePresets = 1u << 1,
    FrontPanelAccess = 1u << 2,
    DisplayLock = 1u << 3,
    ChangeLocked = 1u << 4,
    ChangeUnitName = 1u << 5,
    LockAuto = 1u << 6,
    ChangeUnitConfig = 1u << 7,
    LoadEmptyPreset = 1u << 8,
    UpgradeFirmware = 1u << 9,
    ChangeUser = 1u << 10,
};
constexpr int BitCount = 11;
// Every bit that carries a meaning.
constexpr uint32_t AllUsed = (1u << BitCount) - 1u;
// The text under which the access-rights dialogs show a bit; empty for bits
// without a meaning.
QString label(int bit);
} // namespace UnitAccessRights

// The bits of a preset access-rights word; developer mode counts as both.
namespace PresetAccessRights {
enum Flag : uint32_t
{
    InputChannel = 1u << 0,
    OutputChannel = 1u << 1,
};
constexpr uint32_t AllUsed = InputChannel | OutputChannel;
// "Access Input Channel", "Access Output Channel"; empty for other bits.
QString label(int bit);
} // namespace PresetAccessRights

// An effective unit access-rights word and its bit tests.
class AccessRights
{
public:
    static constexpr uint32_t AllRights = 0xFFFFFFFFu;

    void setRights(uint32_t rights) { m_rights = rights; }
    uint32_t rights() const { return m_rights; }

    bool canLoadPresets() const { return bit(0); }
    bool canSavePresets() const { return bit(1); }
    bool canChangeLockedAccessRights() const { return bit(4); }
    bool canChangeUnitName() const { return bit(5); }
    bool canChangeUnitConfig() const { return bit(7); }
    bool canLoadEmptyPreset() const { return bit(8); }
    bool canUpgradeFirmware() const { return bit(9); }
    bool canChangeUserAccessRights() const { return bit(10); }

    // The word that applies: the locked word while locked (whatever the mode),
    // else the user word in mode 0, the admin word in mode 1, and
    // developerWord in any other mode.
    static uint32_t select(bool locked, int mode, uint32_t lockedWord, uint32_t userWord, uint32_t adminWord,
                           uint32_t developerWord);

private:
    bool bit(int n) const { return (m_rights >> n) & 1u; }

    uint32_t m_rights = 0;
};
