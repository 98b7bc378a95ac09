#pragma once

#include "store/ILinkController.h"
#include "store/IUiDataController.h"
#include "store/SubjectStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace zortest {

// One value handed to the data path by a set helper: its key, the helper's type
// ('i' int, 'u' unsigned, 'f' float, 's' string) and the value. As text:
// "key type value", floats with three decimals.
struct SentValue
{
    QString key;
    char type;
    QVariant value;
    bool operator==(const SentValue& other) const;
};
QString toString(const SentValue& sent);

// Installs itself (with a fresh user-interface store) as the data path of the set
// helpers and records every value sent through them, in order; puts the previous data
// path back on destruction. Also installs a link controller whose flags the test sets
// directly. Each value is recorded twice: as a SentValue in `sent`, and in `entries`
// as "key=i:<int>", "key=u:<uint>", "key=f:<float, 9 digits>", "key=b:<0|1>" or
// "key=s:<text>".
class SentValueRecorder final : public IUiDataController, public ILinkController
{
public:
    SentValueRecorder();
    ~SentValueRecorder() override;

    SubjectStore* store() const { return m_store.get(); }
    // The sent values as text, in order.
    QStringList lines() const;
    void clear()
    {
        sent.clear();
        entries.clear();
    }
    // "key=f:<value>" as recorded in entries for a float.
    static QString floatEntry(const QString& key, float value);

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

    bool isInputLinked() override { return inputLinked; }
    bool isOutputLinked() override { return outputLinked; }
    void setInputLinked(bool linked) override { inputLinked = linked; }
    void setOutputLinked(bool linked) override { outputLinked = linked; }

    QList<SentValue> sent;
    QStringList entries;
    bool inputLinked = false;
    bool outputLinked = false;

private:
    void record(Subject* subject, char type, const QVariant& value, const QString& text);

    std::unique_ptr<SubjectStore> m_store;
    SubjectStore* m_previousStore;
    IUiDataController* m_previousController;
    ILinkController* m_previousLinkController;
};

} // namespace zortest
