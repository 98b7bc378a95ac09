// Feeds arbitrary bytes to PresetData::fromBytes, as a preset file's payload.
#include "FuzzSupport.h"
#include "presets/files/PresetData.h"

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
    preset.fromBytes(bytes);
    (void)preset.currentPresetIndex();
    (void)preset.currentPresetName();

    // What was read writes out and reads back to the same bytes.
    const QByteArray once = preset.toBytes();
    PresetData again;
    again.fromBytes(once);
    if (again.toBytes() != once)
        abort();
    return 0;
}
