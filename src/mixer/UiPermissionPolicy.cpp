/*
 * Each answer reads the resolver's mode flags and rights word at the moment of the call, so no
 * result is cached. Developer mode grants load, save, unit configuration, firmware and name
 * changes without their bits. The password and access-rights configuration answers never accept
 * developer mode. Locking and the factory file depend on the lock state.
 */
#include "mixer/UiPermissionPolicy.h"

#include "store/AccessRightsResolver.h"

UiPermissionPolicy::UiPermissionPolicy(const AccessRightsResolver* resolver)
    : m_modeState(resolver)
    , m_rights(resolver)
{}

bool UiPermissionPolicy::isDeveloperMode() const
{
    return m_modeState->isDeveloperMode();
}

bool UiPermissionPolicy::bit(int n) const
{
    // Shifts the word right by n places and tests the lowest bit; for example, a word of 0x82 sets
    // bits 1 and 7, which allow saving and unit configuration.
    return (m_rights->rights() >> n) & 1u;
}

bool UiPermissionPolicy::canLoadPresets() const
{
    return isDeveloperMode() || bit(0);
}

bool UiPermissionPolicy::canSavePresets() const
{
    return bit(1) || isDeveloperMode();
}

bool UiPermissionPolicy::canChangeUnitConfig() const
{
    return isDeveloperMode() || bit(7);
}

bool UiPermissionPolicy::canUseFactoryFile() const
{
    // A locked unit never uses the factory file, even in developer mode.
    return !m_modeState->isLocked() && canSavePresets();
}

bool UiPermissionPolicy::canUpgradeFirmware() const
{
    return isDeveloperMode() || bit(9);
}

bool UiPermissionPolicy::canChangeUnitName() const
{
    return isDeveloperMode() || bit(5);
}

bool UiPermissionPolicy::canChangePassword() const
{
    return m_modeState->isUserMode() || m_modeState->isAdminMode();
}

bool UiPermissionPolicy::canConfigureLockedAccessRights() const
{
    // Needs user or admin mode and bit 4; developer mode alone gives false.
    return canChangePassword() && bit(4);
}

bool UiPermissionPolicy::canConfigureUserAccessRights() const
{
    // Only admin mode with bit 10 set passes.
    return m_modeState->isAdminMode() && bit(10);
}

bool UiPermissionPolicy::canLockUnit() const
{
    return !m_modeState->isLocked();
}
