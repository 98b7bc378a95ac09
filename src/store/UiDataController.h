#pragma once

#include "store/IUiDataController.h"
#include "store/IUiNotifier.h"

#include <QString>
#include <cstdint>
#include <memory>

class ILinkInfoSource;
class IncomingDataUpdater;
class SubjectStore;
class UiCmdSenderProxy;

// Connects the user-interface store with the units. A typed setter stores the value in
// the user-interface subject (only a change, or any value when forceSet is on) and sends
// it every time: to the current unit first, then to every unit its enabled groups link
// for the key (every grouped unit while a preset file is applied). Each unit applies its
// own preset access check; a refusal on one does not stop the others. What the current
// unit reports is written into the user-interface store and passed to the mixer
// window's data controller key by key.
//
// A setter given no subject, a subject of another type, or called while no unit is
// current does nothing but write a debug line.
class UiDataController : public IUiDataController, public IUiNotifier
{
public:
    // The link source may be given later (setLinkInfoSource); until then values go to
    // the current unit alone.
    explicit UiDataController(SubjectStore* uiStore, ILinkInfoSource* linkInfoSource = nullptr);
    ~UiDataController() override;
    UiDataController(const UiDataController&) = delete;
    UiDataController& operator=(const UiDataController&) = delete;

    void setLinkInfoSource(ILinkInfoSource* source) { m_linkInfoSource = source; }
    ILinkInfoSource* linkInfoSource() const { return m_linkInfoSource; }

    void setMixerDataController(IMixerDataController* controller) override;
    void setCurrentDevice(IDeviceDataController* device) override;

    void setIntValue(Subject* subject, int32_t value) override;
    void setUIntValue(Subject* subject, uint32_t value) override;
    void setFloatValue(Subject* subject, float value) override;
    void setBoolValue(Subject* subject, bool value) override;
    void setStringValue(Subject* subject, const QString& value) override;

    void onAttributeChanged(const QString& key, const void* data, int len) override;
    // Offers each user-interface subject the raw value of the current unit's subject;
    // subjects keep no raw bytes, so the user-interface store stays as it is.
    void syncFromDevice() override;
    ICmdSender* cmdSender() override;

    void onRecallPresetAttributes(const DevicePresetAttributes* preset) override;
    void onSyncDevicePreset(const DspParameters* dsp) override;
    void onGainLevels(const float* levels) override;
    void onSyncDeviceModes(const DeviceModes* modes) override;
    void onSyncDeviceSystemConfig(const DeviceSystemConfig* config) override;
    void onSynDeviceVersion(const DeviceVersions* versions) override;
    void updateDeviceInit(const DeviceInitData* init) override;
    void onReceivedPresetNames(const PresetName* names) override;

    // Tells the mixer window's data controller of the key's value, with the type of its
    // user-interface subject. Nothing without a mixer controller or without the subject.
    void notify(const QString& key, const void* data, int len) override;

    // The value bytes to the current unit, then to the linked units.
    void sendToDevices(const QString& key, const void* data, int len);

private:
    SubjectStore* m_uiStore = nullptr;
    IDeviceDataController* m_current = nullptr;
    std::unique_ptr<IncomingDataUpdater> m_updater;
    std::unique_ptr<UiCmdSenderProxy> m_proxy;
    IMixerDataController* m_mixer = nullptr;
    ILinkInfoSource* m_linkInfoSource = nullptr;
};
