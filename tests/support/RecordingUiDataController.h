#pragma once

#include "store/IUiDataController.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zortest {

// A user-interface data controller that only records what the units report to it.
class RecordingUiDataController final : public IUiDataController
{
public:
    void setMixerDataController(IMixerDataController*) override {}
    void setCurrentDevice(IDeviceDataController* device) override { currentDevice = device; }

    void setIntValue(Subject*, int32_t) override {}
    void setUIntValue(Subject*, uint32_t) override {}
    void setFloatValue(Subject*, float) override {}
    void setBoolValue(Subject*, bool) override {}
    void setStringValue(Subject*, const QString&) override {}

    void onAttributeChanged(const QString& key, const void* data, int len) override;
    void syncFromDevice() override {}
    ICmdSender* cmdSender() override { return nullptr; }

    void onRecallPresetAttributes(const DevicePresetAttributes* preset) override;
    void onSyncDevicePreset(const DspParameters*) override { calls << "onSyncDevicePreset"; }
    void onGainLevels(const float* levels) override;
    void onSyncDeviceModes(const DeviceModes*) override { calls << "onSyncDeviceModes"; }
    void onSyncDeviceSystemConfig(const DeviceSystemConfig*) override { calls << "onSyncDeviceSystemConfig"; }
    void onSynDeviceVersion(const DeviceVersions*) override { calls << "onSynDeviceVersion"; }
    void updateDeviceInit(const DeviceInitData*) override { calls << "updateDeviceInit"; }
    void onReceivedPresetNames(const PresetName* names) override;

    // The bytes of the last value reported under the key; empty when none was.
    QByteArray valueOf(const QString& key) const;
    void clear();

    IDeviceDataController* currentDevice = nullptr;
    QStringList keys;           // onAttributeChanged, in order
    QList<QByteArray> values;   // their bytes
    QStringList calls;          // the record operations, in order
    QList<QList<float>> levels; // the meter values of each onGainLevels
    int recalledPresetIndex = -1;
    QString firstPresetName;
};

} // namespace zortest
