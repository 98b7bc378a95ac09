#pragma once

#include "store/IUiDataController.h"

#include <QStringList>
#include <memory>

class SubjectStore;

namespace zortest {

// Installs itself as the user-interface data path of the set helpers (with a complete
// store of its own) and keeps each value they send as "Key=value", in order: integers
// and on/off values as decimal numbers, floats with up to nine significant digits,
// strings as they are. The previous data path comes back when it goes.
class RecordingDataPath final : public IUiDataController
{
public:
    RecordingDataPath();
    ~RecordingDataPath() override;
    RecordingDataPath(const RecordingDataPath&) = delete;
    RecordingDataPath& operator=(const RecordingDataPath&) = delete;

    // What was sent so far; take() also forgets it.
    QStringList sent;
    QStringList take();

    void setMixerDataController(IMixerDataController*) override {}
    void setCurrentDevice(IDeviceDataController*) override {}
    void setIntValue(Subject* subject, int32_t value) override;
    void setUIntValue(Subject* subject, uint32_t value) override;
    void setFloatValue(Subject* subject, float value) override;
    void setBoolValue(Subject* subject, bool value) override;
    void setStringValue(Subject* subject, const QString& value) override;
    void onAttributeChanged(const QString&, const void*, int) override {}
    void syncFromDevice() override {}
    ICmdSender* cmdSender() override { return nullptr; }
    void onRecallPresetAttributes(const DevicePresetAttributes*) override {}
    void onSyncDevicePreset(const DspParameters*) override {}
    void onGainLevels(const float*) override {}
    void onSyncDeviceModes(const DeviceModes*) override {}
    void onSyncDeviceSystemConfig(const DeviceSystemConfig*) override {}
    void onSynDeviceVersion(const DeviceVersions*) override {}
    void updateDeviceInit(const DeviceInitData*) override {}
    void onReceivedPresetNames(const PresetName*) override {}

private:
    std::unique_ptr<SubjectStore> m_store;
    SubjectStore* m_previousStore = nullptr;
    IUiDataController* m_previousController = nullptr;
};

} // namespace zortest
