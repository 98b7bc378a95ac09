/*
 * Checks that a container payload or a raw payload holds a whole preset. presetFromContent rejects
 * invalid, truncated or non-preset containers and then passes the payload to readPreset.
 * readPreset parses the items and requires a numeric index in 0..99 and the presence of a name
 * key.
 */
#include "presets/files/PresetFileReader.h"

#include "presets/files/FileContainer.h"
#include "presets/files/Logging.h"
#include "presets/files/PresetData.h"
#include "protocol/ParameterKeys.h"

#include <QDebug>

bool PresetFileReader::readPreset(const QByteArray& payload, PresetData* preset)
{
    if (!preset->fromBytes(payload, kMaxItems))
        return false; // logged by fromBytes
    const PresetData::Items& items = preset->items();
    const auto index = items.constFind(QLatin1String(ParameterKey::kCurrentPresetIndex));
    bool isNumber = false;
    // A missing key leaves isNumber false, so the -1 is rejected with it; an index of 99 passes,
    // while 100 or the text "x" fails.
    const int location = index == items.constEnd() ? -1 : index->value.toInt(&isNumber);
    if (!isNumber || location < 0 || location >= kLocationCount) {
        qCDebug(lcFiles) << "PresetFileReader: no preset location 0..99 among" << items.size() << "items";
        return false;
    }
    // The name only has to be present; any value, even an empty one, is accepted.
    if (!preset->contains(QLatin1String(ParameterKey::kCurrentPresetName))) {
        qCDebug(lcFiles) << "PresetFileReader: no preset name among" << items.size() << "items";
        return false;
    }
    return true;
}

bool PresetFileReader::presetFromContent(const FileContainerContent& content, PresetData* preset)
{
    if (!content.valid || content.payloadCutShort)
        return false; // logged by the codec
    if (content.kind != PRESET_FILE) {
        qCDebug(lcFiles) << "PresetFileReader: a container of kind" << content.kind << "is no preset file";
        return false;
    }
    return readPreset(content.payload, preset);
}
