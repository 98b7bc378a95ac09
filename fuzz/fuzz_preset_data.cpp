// Feeds arbitrary bytes to PresetData::fromBytes and the whole-preset check, as a
// preset file's payload.
#include "FuzzSupport.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetFileReader.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::silenceLog();

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    PresetData preset;
    const bool complete = preset.fromBytes(bytes);
    (void)preset.currentPresetIndex();
    (void)preset.currentPresetName();

    // What was read writes out and reads back, whole, to the same bytes.
    const QByteArray once = preset.toBytes();
    PresetData again;
    if (!again.fromBytes(once) || again.toBytes() != once)
        abort();

    // A whole preset is complete, within the item bound, and names a location 0..99.
    static PresetData checked; // emptied by every read
    if (PresetFileReader::readPreset(bytes, &checked)) {
        const int location = checked.currentPresetIndex();
        if (!complete || checked.size() > PresetFileReader::kMaxItems || location < 0 ||
            location >= PresetFileReader::kLocationCount || checked.toBytes() != once)
            abort();
    }
    return 0;
}
