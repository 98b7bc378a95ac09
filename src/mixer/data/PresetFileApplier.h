#pragma once

#include "store/PresetAccessRule.h"

#include <QByteArray>
#include <functional>

class MixerData;
class PresetData;
struct FileContainerContent;

// The 68 bytes that tell the unit the name, location, passwords and rights of the
// preset just applied: name (16, Latin-1, zero-padded, cut to the field), index
// (int32), preset admin and developer passwords (16 each, as the name), the locked,
// user and admin preset rights words (uint32 each), 4 reserved zero bytes; all
// little-endian. A key missing from the preset reads as an empty text or 0.
QByteArray presetInfoRecord(const PresetData& preset);

// Applies a preset file to the mixer window's record, the user interface and the
// units, through the user-interface data path (store/SubjectSetters.h).
//
// A file is outside input: only a whole preset naming a location 0..99 is applied
// (PresetFileReader), and of it only the keys a preset holds; an item of another key,
// without a subject, or whose type does not match the subject's, is skipped (one debug
// line for the file). It can never raise anyone's rights (PresetAccessRule): its preset
// rights words and preset passwords are taken only in developer mode; otherwise the
// unit's own words and passwords stay, also in the record sent afterwards.
class PresetFileApplier
{
public:
    // refresh: the mixer window's refresh of mode and rights (may be empty).
    PresetFileApplier(MixerData* mixerData, std::function<void()> refresh = {});

    // Applies the container when it is a valid preset file (kind 1; the model is not
    // looked at) holding a whole preset; false, with nothing changed or sent, otherwise.
    bool applyContainer(const FileContainerContent& content);
    // The same for a preset file's payload.
    bool applyPresetFileData(const QByteArray& payload);

    // Every item by its type: set and send it, then feed it back as if the unit had
    // reported it.
    void loadPresetValuesToUiAndDevice(const PresetData& preset);
    // The preset's location, rights words and passwords into the record; sends nothing.
    void loadPresetAccessToMixerData(const PresetData& preset);
    // The 68-byte record to the current unit only.
    void sendPresetAccessSettings(const PresetData& preset);

private:
    // The whole apply with isLoadingPreset set: values, record, refresh, preset info.
    void applyPreset(PresetData preset);
    // The mode and the unit's own preset access, from the record (or the store without one).
    PresetAccessRule accessRule() const;

    MixerData* m_mixerData;
    std::function<void()> m_refresh;
};
