// Arbitrary bytes as a file of a restore folder: container, preset payload, location
// check and the record the restore would send.
#include "FuzzSupport.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetDataConverter.h"
#include "presets/files/PresetFileReader.h"
#include "protocol/WireRecords.h"

#include <QByteArray>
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
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const FileContainerContent content = FileContainerCodec::instance()->parseContainer(bytes);
    PresetData preset;
    if (!PresetFileReader::presetFromContent(content, &preset))
        return 0;
    const int location = preset.currentPresetIndex();
    check(location >= 0 && location < PresetFileReader::kLocationCount);
    DevicePresetAttributes record;
    PresetDataConverter().presetDataToDevicePreset(record, preset);
    check(record.info.index == location);
    check(toBytes(record).size() == DevicePresetAttributes::WireSize);
    return 0;
}
