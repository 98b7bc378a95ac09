#pragma once

class PresetData;
struct DevicePresetAttributes;
struct DspParameters;
struct PresetAccess;
struct PresetInfo;

// Converts between a preset and the unit's 1428-byte preset record. Numbers are
// carried as they are; texts are Latin-1, at most 16 bytes, without a terminator
// when they fill the field. The three preset rights words are carried crosswise:
// "PresetAdminAccessRights" is the locked word, "PresetLockedAcessRights" the user
// word and "PresetUserAccessRights" the admin word, both ways, as stored preset
// and factory files and the units hold them.
class PresetDataConverter
{
public:
    PresetDataConverter() = default;

    // Record to preset: every carried key gets the value of its field; the marks
    // and the checksum are not looked at.
    void devicePresetToPresetData(PresetData& presetData, const DevicePresetAttributes& devicePreset) const;
    // Preset to record: the record is rebuilt from zero, with both marks and the
    // checksum. A missing item or a value that is no number gives 0.
    void presetDataToDevicePreset(DevicePresetAttributes& devicePreset, PresetData& presetData) const;

private:
    void presetInfoToPresetData(PresetData& presetData, const PresetInfo& info) const;
    void presetAccessToPresetData(PresetData& presetData, const PresetAccess& access) const;
    void dspParametersToPresetData(PresetData& presetData, const DspParameters& dsp) const;
    void presetInfoFromPresetData(PresetInfo& info, PresetData& presetData) const;
    void presetAccessFromPresetData(PresetAccess& access, PresetData& presetData) const;
    void dspParametersFromPresetData(DspParameters& dsp, PresetData& presetData) const;
};
