#pragma once

#include "store/IDeviceDataController.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class ICmdSender;
class IDeviceDataListener;
class IUiDataController;
class IncomingDataUpdater;
class SubjectStore;
struct DeviceInfo;
struct DeviceStatus;
struct DevicePresetAttributes;
struct DeviceInitData;
struct DeviceModes;
struct DeviceVersions;
struct DspParameters;
struct PresetName;

// Carries one unit's values between its store and the unit: sends what the user
// interface or the unit's own setters change (after the unit's preset access check),
// stores what the unit reports, keeps the unit's status and identity current, and
// passes everything on to the user interface while the unit is the one shown.
//
// Record pointers are read during the call only; null is ignored.
//
// The store is given at once or taken from a source the first time anything needs it
// (on the GUI thread), so that a unit never heard from costs no store.
class DeviceDataController final : public IDeviceDataController
{
public:
    static constexpr int MeterCount = 12;
    // Builds the unit's store; called once. The store outlives this controller.
    using StoreSource = std::function<SubjectStore*()>;

    DeviceDataController(SubjectStore* store, ICmdSender* sender);
    DeviceDataController(StoreSource storeSource, ICmdSender* sender);
    ~DeviceDataController();
    DeviceDataController(const DeviceDataController&) = delete;
    DeviceDataController& operator=(const DeviceDataController&) = delete;

    // The unit's records, owned by its Device.
    void setDeviceRecords(DeviceInfo* info, DeviceStatus* status);
    // Told of status, name and level changes.
    void setDevice(IDeviceDataListener* listener);
    // The user interface's data controller while this unit is the current one.
    void setDataListener(IUiDataController* listener);
    void clearDataListener();
    IUiDataController* dataListener() const { return m_uiListener; }

    ICmdSender* cmdSender() override;
    // Preset access check (always, also while a preset file is applied), store, set frame.
    // A refused key is dropped silently.
    void setValue(const QString& key, const void* data, int len) override;
    // Builds the store on first use.
    SubjectStore* subjectStore() override;
    bool hasSubjectStore() const { return m_store != nullptr; }

    // This unit only: store the value, then setValue. A key without a subject of the
    // setter's type does nothing but write a debug line.
    void setIntValue(const QString& key, int32_t value);
    void setUIntValue(const QString& key, uint32_t value);
    void setFloatValue(const QString& key, float value);
    void setBoolValue(const QString& key, bool value);
    void setStringValue(const QString& key, const QString& value);

    // The key's set frame; a key without a Uid goes out with 00 00 00 00.
    void sendValueToDevice(const QString& key, const void* data, int len);

    // A value the unit reported under a key: unit store, user interface (current unit
    // only), then status. A key the store lacks is dropped with a debug line.
    void updateSubjectFromDevice(const QString& key, const void* data, int len);
    // Mirrors the status keys into the unit's status and identity; true for those keys.
    bool updateDeviceStatus(const QString& key, int valueType, const void* data, int len);

    // Records the unit sends under special keys or as replies.
    // MeterCount levels r0 to r11.
    void onGainLevels(const float* levels);
    void onSyncDevicePreset(const DspParameters* dsp);
    void onSyncDeviceModes(const DeviceModes* modes);
    void updateDeviceInit(const DeviceInitData* init);
    void onSynDeviceVersion(const DeviceVersions* versions);
    void onRecallPresetAttributes(const DevicePresetAttributes* preset);
    // One hundred names.
    void onReceivedPresetNames(const PresetName* names);

private:
    SubjectStore* store();
    IncomingDataUpdater* updater();

    DeviceInfo* m_info = nullptr;
    DeviceStatus* m_status = nullptr;
    IUiDataController* m_uiListener = nullptr;
    SubjectStore* m_store = nullptr;
    StoreSource m_storeSource;
    std::unique_ptr<IncomingDataUpdater> m_incomingDataUpdater;
    ICmdSender* m_sender = nullptr;
    IDeviceDataListener* m_deviceListener = nullptr;
};
