#pragma once

#include "store/AccessRightsResolver.h"

#include <QString>
#include <cstdint>

// The unit's system configuration, access rights, preset passwords, network settings
// and versions, as the unit sends them. The lock flag and the three unit rights words
// (lockUnit, lockedAcessRights, userAccessRights, adminAccessRights) come from the
// base, where the mixer record's access-rights resolver reads them.
//
// The two preset passwords are secrets: never log or show them.
struct DeviceSystemConfigData : AccessRightsSource
{
    uint32_t displayMode = 0;   // 0 On, 1 Delayed Off, 2 Dimmed
    uint32_t powerOnPreset = 0; // 255: the last setting
    uint32_t readOnlyPresetRange = 1;
    uint32_t autoPowerDown = 0; // minutes; 0 off
    uint32_t presetLockedAcessRights = 0;
    uint32_t presetUserAccessRights = 0;
    uint32_t presetAdminAccessRights = 0;
    QString presetAdminPassword;
    QString presetDeveloperPassword;
    QString ipAddress = QStringLiteral("0.0.0.0");
    QString subnetMask = QStringLiteral("255.255.255.0");
    uint32_t isManually = 0; // 1 address set by hand, 0 automatic
    QString firmwareVersion;
    QString mcuFirmwareVersion;
    QString dspFirmwareVersion;
    QString deviceId;
};
