#pragma once

class PresetData;
struct FileContainerContent;

// Preset files as the restore reads them.
class PresetFileReader
{
public:
    static constexpr int kLocationCount = 100;

    // The preset of a container: a valid kind-1 container whose preset names a
    // location 0..99; false otherwise.
    static bool presetFromContent(const FileContainerContent& content, PresetData* preset);
};
