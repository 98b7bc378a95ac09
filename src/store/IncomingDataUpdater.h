#pragma once

#include <QString>
#include <cstdint>

class IUiNotifier;
class SubjectStore;
struct DevicePresetAttributes;
struct DeviceInitData;
struct DeviceModes;
struct DeviceSystemConfig;
struct DeviceVersions;
struct DspParameters;
struct NetworkConfigData;
struct PresetAccess;
struct PresetInfo;
struct PresetName;

// Takes the records a unit sends apart and writes every field into a store under
// its parameter key, through the store's silent setters. With a notifier set, every
// written key is then reported with the value's bytes (never the meter keys):
// numbers as their 4 little-endian bytes, a record's text field as its bytes up to
// the first zero byte, a text built here as UTF-8.
//
// Each record has two entry points: a typed one (the pointer is read during the
// call only; null is ignored) and one on the raw attribute bytes of a unit, which
// reads the record at its fixed layout and never past length: a short body reads as
// zero-filled, with a debug line. A preset header whose index names no preset
// location (outside 0..99) is left out whole, with a debug line.
class IncomingDataUpdater
{
public:
    static constexpr int MeterCount = 12;
    static constexpr int PresetNameCount = 100;

    explicit IncomingDataUpdater(SubjectStore* store);

    void setNotifier(IUiNotifier* notifier);
    IUiNotifier* notifier() const { return m_notifier; }
    SubjectStore* store() const { return m_store; }

    // Typed writes: store silently, then notify.
    void setIntValue(const QString& key, int32_t value);
    void setUIntValue(const QString& key, uint32_t value);
    // Notifies only when notify is true.
    void setFloatValue(const QString& key, float value, bool notify);
    // A record's single-byte text field of size bytes, read as Latin-1 up to its
    // first zero byte, never past the field.
    void setStringValue(const QString& key, const char* field, int size);
    template <int N>
    void setStringValue(const QString& key, const char (&field)[N])
    {
        setStringValue(key, field, N);
    }
    void setStringValue(const QString& key, const QString& text);

    // Meter levels r0 to r11 (MeterCount values); never notified.
    void updateGainLevels(const float* levels);
    void updateGainLevels(const void* data, int length);
    void updateDspParameters(const DspParameters* dsp);
    void updateDspParameters(const void* data, int length);
    void updateModes(const DeviceModes* modes);
    void updateModes(const void* data, int length);
    void updateVersions(const DeviceVersions* versions);
    void updateVersions(const void* data, int length);
    void updateSystemConfig(const DeviceSystemConfig* config);
    void updateSystemConfig(const void* data, int length);
    // PresetNameCount names of 16 bytes each.
    void updatePresetNames(const PresetName* names);
    void updatePresetNames(const void* data, int length);
    void updateRecallPreset(const DevicePresetAttributes* preset);
    void updateRecallPreset(const void* data, int length);
    // The unit's whole state; its unit ID ends at its first zero byte within the body.
    void updateDeviceInitSubjects(const DeviceInitData* init);
    void updateDeviceInitSubjects(const void* data, int length);

private:
    void updatePresetInfo(const PresetInfo& info);
    void updatePresetAccess(const PresetAccess& access);
    void writeModes(const DeviceModes& modes);
    void writeVersions(const DeviceVersions& versions);
    void writeSystemConfig(const DeviceSystemConfig& config);
    void updateNetwork(const NetworkConfigData& network);
    void writeDspParameters(const DspParameters& dsp);
    void notifyWord(const QString& key, uint32_t bits);

    SubjectStore* m_store = nullptr;
    IUiNotifier* m_notifier = nullptr;
};
