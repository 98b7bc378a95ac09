/*
 * Builds and resets the mixer record and derives channel access from its preset rights words. The
 * construction step points the access-rights resolver at the record's own system config, which is
 * why copying is forbidden. The setters of the three unit rights words write the config and then
 * ask the resolver to recompute, while reset writes the config without recomputing.
 */
#include "mixer/data/MixerData.h"

#include "store/DeviceInfo.h"

namespace {

// The limiter model used until deviceInfo is set.
constexpr int kConstructionModel = 2;
// Bit 0 is the input channel and bit 1 the output channel, as the two accessibility checks test.
constexpr uint32_t kAllChannels = 3; // input and output channels

} // namespace

MixerData::MixerData()
    : output1Limiter(LimiterThresholdCalculator::kDefaultDbu, LimiterThresholdCalculator::kDefaultOhm,
                     kConstructionModel)
    , output2Limiter(LimiterThresholdCalculator::kDefaultDbu, LimiterThresholdCalculator::kDefaultOhm,
                     kConstructionModel)
{
    // Members are built before the body runs, so this address stays valid for the record's whole
    // lifetime.
    accessRightsResolver.setSource(&deviceSystemConfigData);
}

void MixerData::reset()
{
    inputMixerData.reset();
    levelsData.reset();
    // For example, with deviceInfo null both limiters reset to model 2.
    const int model = deviceInfo ? int(deviceInfo->deviceType) : kConstructionModel;
    output1Limiter.reset(model);
    output2Limiter.reset(model);
    compressorData.reset();
    for (EqTabParameters& tab : eqTabParameters)
        tab.reset();
    xoverData.reset();

    mixerTopPanelData.aesToAnalog = false;
    mixerTopPanelData.operatingMode = true;
    mixerTopPanelData.isPowerOff = false;
    mixerTopPanelData.temperature = 0;
    mixerTopPanelData.currentPresetName = QStringLiteral("Empty");
    mixerTopPanelData.currentPresetIndex = 0;

    // Written directly: the window sets the user mode next, which recomputes the
    // resolver.
    DeviceSystemConfigData& config = deviceSystemConfigData;
    // lockUnit lives in the base and is cleared here without telling the resolver.
    config.displayMode = config.lockUnit = config.powerOnPreset = config.autoPowerDown = 0;
    config.readOnlyPresetRange = 0;
    // All three unit rights words get every right until they are set again.
    config.lockedAcessRights = config.userAccessRights = config.adminAccessRights = AccessRights::AllRights;
    config.presetLockedAcessRights = 0;
    // The preset user and admin words allow both channels, while the locked word allows neither.
    config.presetUserAccessRights = config.presetAdminAccessRights = kAllChannels;
    config.presetAdminPassword.clear();
    config.presetDeveloperPassword.clear();
    config.ipAddress = QStringLiteral("0.0.0.0");
    config.subnetMask = QStringLiteral("255.255.255.0");
    config.isManually = 0;
    config.firmwareVersion.clear();
    config.mcuFirmwareVersion.clear();
    config.dspFirmwareVersion.clear();
    config.deviceId.clear();

    // Resets the link and mute flags directly, bypassing the controller operations that otherwise
    // change them.
    inputLink = outputLink = output1Mute = output2Mute = false;
}

uint32_t MixerData::effectivePresetAccessRights() const
{
    // Locked is checked first, so a locked unit uses the locked word whatever the mode; any mode
    // other than user or admin gets every bit.
    if (accessRightsResolver.isLocked())
        return deviceSystemConfigData.presetLockedAcessRights;
    if (accessRightsResolver.isUserMode())
        return deviceSystemConfigData.presetUserAccessRights;
    if (accessRightsResolver.isAdminMode())
        return deviceSystemConfigData.presetAdminAccessRights;
    return AccessRights::AllRights;
}

bool MixerData::isInputChannelAccessible() const
{
    // Developer mode skips the word; otherwise bit 0 decides. For example, user mode with
    // presetUserAccessRights 2 gives false.
    return accessRightsResolver.isDeveloperMode() || (effectivePresetAccessRights() & 1u) != 0;
}

bool MixerData::isOutputChannelAccessible() const
{
    // Same rule as for input, on bit 1: user mode with presetUserAccessRights 2 gives true.
    return accessRightsResolver.isDeveloperMode() || (effectivePresetAccessRights() & 2u) != 0;
}

void MixerData::setLocked(bool locked)
{
    // Passes straight to the resolver; deviceSystemConfigData.lockUnit is not written here.
    accessRightsResolver.setLocked(locked);
}

void MixerData::setLockedAcessRights(uint32_t rights)
{
    deviceSystemConfigData.lockedAcessRights = rights;
    // Recomputes after writing, so the resolver sees the new word at once.
    accessRightsResolver.update();
}

void MixerData::setUserAccessRights(uint32_t rights)
{
    deviceSystemConfigData.userAccessRights = rights;
    accessRightsResolver.update();
}

void MixerData::setAdminAccessRights(uint32_t rights)
{
    deviceSystemConfigData.adminAccessRights = rights;
    accessRightsResolver.update();
}
