#pragma once

#include "store/IUiDataController.h"

#include <QStringList>
#include <memory>

class SubjectStore;

namespace zortest {

// Installs itself, with a fresh user-interface store, as the data path of the set
// helpers (setSubjectInt ...) and records every value they send, in order, as
// "key=i:<int>", "key=u:<uint>", "key=f:<float, 9 digits>" or "key=s:<text>". The
// previous data path is put back on destruction.
class SentValueRecorder final : public IUiDataController
{
public:
    SentValueRecorder();
    ~SentValueRecorder() override;

    SubjectStore* store() const { return m_store.get(); }
    QStringList sent;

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

    // "key=f:<value>" as recorded for a float.
    static QString floatEntry(const QString& key, float value);

private:
    std::unique_ptr<SubjectStore> m_store;
    SubjectStore* m_previousStore;
    IUiDataController* m_previousController;
};

} // namespace zortest
