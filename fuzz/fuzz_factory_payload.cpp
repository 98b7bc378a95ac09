// Arbitrary bytes into the factory payload reader: it accepts exactly what the writer
// makes, never hands out more than the payload holds nor a preset larger than the
// bound, and the first preset it hands out goes through the whole-preset check.
#include "FuzzSupport.h"
#include "presets/files/FactoryPayload.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetFileReader.h"

#include <QByteArray>
#include <QVector>
#include <cstdint>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const QByteArray payload(reinterpret_cast<const char*>(data), int(size));
    QByteArray hardware;
    QVector<QByteArray> presets;
    if (!FactoryPayload::parse(payload, &hardware, &presets)) {
        check(hardware.isEmpty() && presets.isEmpty());
        return 0;
    }
    check(hardware.size() == FactoryPayload::kHardwareConfigSize);
    check(presets.size() <= FactoryPayload::kMaxPresets);
    qint64 total = 0;
    for (const QByteArray& preset : presets) {
        check(!preset.isEmpty() && preset.size() <= FactoryPayload::kMaxPresetBytes);
        fuzzsupport::touch(preset.constData(), size_t(preset.size()));
        total += preset.size();
    }
    // The first preset through the whole-preset check (one is enough to reach it).
    if (!presets.isEmpty()) {
        static PresetData read;
        if (PresetFileReader::readPreset(presets.first(), &read)) {
            const int location = read.currentPresetIndex();
            check(location >= 0 && location < PresetFileReader::kLocationCount);
            check(read.size() <= PresetFileReader::kMaxItems);
        }
    }
    check(total <= qint64(size));
    // What was read is what the writer makes.
    check(FactoryPayload::build(hardware, presets) == payload);
    return 0;
}
