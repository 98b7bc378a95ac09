#pragma once

#include <QString>
#include <cstdint>

class ICmdSender;
class IDeviceDataController;
class IMixerDataController;
class Subject;
struct DevicePresetAttributes;
struct DeviceInitData;
struct DeviceModes;
struct DeviceSystemConfig;
struct DeviceVersions;
struct DspParameters;
struct PresetName;

// The user interface's entry to the units: typed setters that send to the unit
// shown and its linked units, and everything the unit shown reports. Record
// pointers are valid during the call only.
class IUiDataController
{
public:
    virtual ~IUiDataController() = default;

    virtual void setMixerDataController(IMixerDataController* controller) = 0;
    virtual void setCurrentDevice(IDeviceDataController* device) = 0;

    virtual void setIntValue(Subject* subject, int32_t value) = 0;
    virtual void setUIntValue(Subject* subject, uint32_t value) = 0;
    virtual void setFloatValue(Subject* subject, float value) = 0;
    virtual void setBoolValue(Subject* subject, bool value) = 0;
    virtual void setStringValue(Subject* subject, const QString& value) = 0;

    virtual void onAttributeChanged(const QString& key, const void* data, int len) = 0;
    virtual void syncFromDevice() = 0;
    virtual ICmdSender* cmdSender() = 0;

    virtual void onRecallPresetAttributes(const DevicePresetAttributes* preset) = 0;
    virtual void onSyncDevicePreset(const DspParameters* dsp) = 0;
    // Twelve meter values r0 to r11.
    virtual void onGainLevels(const float* levels) = 0;
    virtual void onSyncDeviceModes(const DeviceModes* modes) = 0;
    virtual void onSyncDeviceSystemConfig(const DeviceSystemConfig* config) = 0;
    virtual void onSynDeviceVersion(const DeviceVersions* versions) = 0;
    virtual void updateDeviceInit(const DeviceInitData* init) = 0;
    // One hundred preset names.
    virtual void onReceivedPresetNames(const PresetName* names) = 0;
};
