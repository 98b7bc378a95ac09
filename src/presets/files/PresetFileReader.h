#pragma once

#include <QByteArray>

class PresetData;
struct FileContainerContent;

// Presets as files bring them (preset files, the presets of a factory file).
class PresetFileReader
{
public:
    static constexpr int kLocationCount = 100;
    // A preset has 307 items; a payload of more than this many is not one (and is not
    // read further).
    static constexpr int kMaxItems = 1024;

    // A whole preset: every byte of the payload reads as complete items, at most
    // kMaxItems of them, and among them are "CurrentPresetName" and "CurrentPresetIndex",
    // a number naming a location 0..99. False for anything else; the preset then holds
    // whatever was read.
    static bool readPreset(const QByteArray& payload, PresetData* preset);
    // The preset of a container: a valid kind-1 container whose payload is a whole preset.
    // Logs why it is not one, except for an invalid container (the codec logged that).
    static bool presetFromContent(const FileContainerContent& content, PresetData* preset);
};
