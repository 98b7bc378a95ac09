#pragma once

#include "store/AccessRights.h"

#include <cstdint>

// Where a resolver reads a unit's lock flag and rights words; owned by the
// resolver's owner (the mixer window's system configuration record derives from it).
struct AccessRightsSource
{
    uint32_t lockUnit = 0; // 0 or 1
    uint32_t lockedAcessRights = 0;
    uint32_t userAccessRights = 0;
    uint32_t adminAccessRights = 0;
};

// Keeps the effective unit rights word current from the mode, the lock flag
// and the three rights words of its source.
class AccessRightsResolver : public AccessRights
{
public:
    // Called once by the owner; computes nothing.
    void setSource(AccessRightsSource* source) { m_source = source; }

    int mode() const { return m_mode; }
    void setMode(int mode);
    // Writes the source's lock flag, then recomputes.
    void setLocked(bool locked);
    bool isLocked() const;
    // Recomputes the effective word; call after changing the source's words.
    void update();

    bool isUserMode() const { return !isLocked() && m_mode == USER_MODE; }
    bool isAdminMode() const { return !isLocked() && m_mode == ADMIN_MODE; }
    bool isDeveloperMode() const { return !isLocked() && m_mode == DEVELOPER_MODE; }

private:
    int m_mode = USER_MODE;
    AccessRightsSource* m_source = nullptr;
};
