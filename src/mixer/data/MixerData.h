#pragma once

#include "mixer/data/DeviceSystemConfigData.h"
#include "mixer/data/MixerTopPanelData.h"
#include "sections/data/CompressorData.h"
#include "sections/data/EqTabParameters.h"
#include "sections/data/InputMixerData.h"
#include "sections/data/LevelsData.h"
#include "sections/data/LimiterThresholdCalculator.h"
#include "sections/data/XOverData.h"
#include "store/AccessRightsResolver.h"

#include <QString>
#include <cstdint>

struct DeviceInfo;

// The record of the unit shown in the mixer window: every value the window shows or
// edits. It holds values only; it sends nothing and tells nobody.
//
// The link and output mute flags change only through the mixer data controller's
// link and mute operations (and reset). The mode and preset passwords are secrets:
// never log or show them.
class MixerData
{
public:
    static constexpr int kEqTabCount = 4; // InputEQ1, InputEQ2, OutputEQ1, OutputEQ2

    MixerData();
    // The resolver points into this record.
    MixerData(const MixerData&) = delete;
    MixerData& operator=(const MixerData&) = delete;

    // Defaults for a newly shown unit; the limiters take the model of deviceInfo
    // (the larger model while none is set). Keeps the unit name, deviceInfo, the mode
    // passwords, changePasswordStatus and the resolver's mode and word.
    void reset();

    // The preset rights word that applies: locked, user, admin, or every bit.
    uint32_t effectivePresetAccessRights() const;
    bool isInputChannelAccessible() const;
    bool isOutputChannelAccessible() const;

    void setLocked(bool locked);
    void setLockedAcessRights(uint32_t rights);
    void setUserAccessRights(uint32_t rights);
    void setAdminAccessRights(uint32_t rights);

    uint32_t lockedAcessRights() const { return deviceSystemConfigData.lockedAcessRights; }
    uint32_t userAccessRights() const { return deviceSystemConfigData.userAccessRights; }
    uint32_t adminAccessRights() const { return deviceSystemConfigData.adminAccessRights; }
    uint32_t presetLockedAcessRights() const { return deviceSystemConfigData.presetLockedAcessRights; }
    uint32_t presetUserAccessRights() const { return deviceSystemConfigData.presetUserAccessRights; }
    uint32_t presetAdminAccessRights() const { return deviceSystemConfigData.presetAdminAccessRights; }
    QString presetAdminPassword() const { return deviceSystemConfigData.presetAdminPassword; }
    QString presetDeveloperPassword() const { return deviceSystemConfigData.presetDeveloperPassword; }

    InputMixerData inputMixerData;
    LevelsData levelsData;
    LimiterThresholdCalculator output1Limiter;
    LimiterThresholdCalculator output2Limiter;
    CompressorData compressorData;
    EqTabParameters eqTabParameters[kEqTabCount];
    XOverData xoverData;
    MixerTopPanelData mixerTopPanelData;
    const DeviceInfo* deviceInfo = nullptr; // not owned
    DeviceSystemConfigData deviceSystemConfigData;
    bool inputLink = false;
    bool outputLink = false;
    bool output1Mute = false;
    bool output2Mute = false;
    QString userModePassword;
    QString adminModePassword;
    QString developerModePassword;
    int32_t changePasswordStatus = 0; // 0 success
    AccessRightsResolver accessRightsResolver;
};
