#include "presets/files/PresetFileReader.h"

#include "presets/files/FileContainer.h"
#include "presets/files/PresetData.h"

bool PresetFileReader::presetFromContent(const FileContainerContent& content, PresetData* preset)
{
    if (!content.valid || content.kind != PRESET_FILE)
        return false;
    preset->fromBytes(content.payload);
    const int index = preset->currentPresetIndex();
    return preset->contains(QStringLiteral("CurrentPresetIndex")) && index >= 0 && index < kLocationCount;
}
