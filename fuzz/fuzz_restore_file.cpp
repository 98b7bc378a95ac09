// Arbitrary bytes as a file of a restore folder: container, whole-preset and location
// checks, and the record the restore would send outside developer mode, which carries
// the unit's preset passwords and rights words whatever the file says.
#include "FuzzSupport.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetDataConverter.h"
#include "presets/files/PresetFileReader.h"
#include "protocol/WireRecords.h"
#include "store/PresetAccessRule.h"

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
    PresetAccessValues unit;
    unit.adminPassword = QStringLiteral("keep");
    unit.developerPassword = QStringLiteral("keep2");
    unit.lockedRights = 1;
    unit.userRights = 2;
    unit.adminRights = 3;
    PresetAccessRule(false, unit).keepUnitAccess(preset);
    DevicePresetAttributes record;
    PresetDataConverter().presetDataToDevicePreset(record, preset);
    check(record.info.index == location);
    check(toBytes(record).size() == DevicePresetAttributes::WireSize);
    // Each of the unit's words in its own slot.
    check(record.access.lockedAccessRights == 1 && record.access.userAccessRights == 2 &&
          record.access.adminAccessRights == 3);
    check(TextField::latin1(record.access.adminPassword) == QLatin1String("keep"));
    check(TextField::latin1(record.access.developerPassword) == QLatin1String("keep2"));
    return 0;
}
