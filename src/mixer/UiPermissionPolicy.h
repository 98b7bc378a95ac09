/*
 * Declares one query per guarded feature. Most queries delegate to three base rights (load, save
 * and unit configuration) or to developer mode, so changing a base rule changes every feature that
 * aliases it. Both private pointers hold the same resolver: one is read for the mode state, the
 * other for the rights word. The resolver must stay alive while the policy is used.
 */
#pragma once

class AccessRightsResolver;

// Answers, for the unit shown, whether each guarded feature of the mixer window is
// allowed. Built on the stack for each evaluation; keeps no state of its own.
class UiPermissionPolicy
{
public:
    // The resolver must be non-null, because every query dereferences it.
    explicit UiPermissionPolicy(const AccessRightsResolver* resolver);

    bool canLoadPresets() const;
    bool canSavePresets() const;
    bool canChangeUnitConfig() const;

    bool canOpenPresetFile() const { return canLoadPresets(); }
    bool canBackupPresets() const { return canLoadPresets(); }
    bool canRecallPresetFromFile() const { return canLoadPresets(); }
    bool canSavePresetFile() const { return canSavePresets(); }
    bool canRestorePresets() const { return canSavePresets(); }
    bool canStorePresetOnUnit() const { return canSavePresets(); }
    bool canStorePresetToFile() const { return canSavePresets(); }
    // Unlike the other save aliases, this one also needs the unit unlocked.
    bool canUseFactoryFile() const;
    bool canChangeNetworkSettings() const { return canChangeUnitConfig(); }
    bool canChangePowerOnPreset() const { return canChangeUnitConfig(); }
    bool canChangeAutoPowerDown() const { return canChangeUnitConfig(); }
    bool canUpgradeFirmware() const;
    bool canChangeUnitName() const;
    // These four are developer-only, with no rights bit consulted.
    bool canChangeModePasswords() const { return isDeveloperMode(); }
    bool canChangeAccessRights() const { return isDeveloperMode(); }
    bool canChangeReadOnlyPresetRange() const { return isDeveloperMode(); }
    bool canEditPresetSettings() const { return isDeveloperMode(); }
    bool canChangePassword() const;
    bool canConfigureLockedAccessRights() const;
    bool canConfigureUserAccessRights() const;
    bool canLockUnit() const;

private:
    bool isDeveloperMode() const;
    bool bit(int n) const;

    const AccessRightsResolver* m_modeState;
    const AccessRightsResolver* m_rights;
};
