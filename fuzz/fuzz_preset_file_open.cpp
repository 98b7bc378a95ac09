// Arbitrary bytes as a preset file opened in the mixer window, without dialogs: the
// container, the whole-preset and location checks, every item through the
// user-interface data path and the value routing into the mixer record, then the
// preset-info record. What is not a whole preset changes nothing.
#include "FuzzSupport.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"
#include "mixer/data/PresetFileApplier.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetFileReader.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"
#include "store/SubjectStore.h"
#include "store/UiDataController.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>

using fuzzsupport::check;

namespace {

struct World
{
    SubjectStore uiStore;
    UiDataController uiController{&uiStore};
    MixerData mixerData;
    MixerDataController mixerController{&mixerData};

    World()
    {
        setUiDataPath(&uiStore, &uiController);
        uiController.setMixerDataController(&mixerController);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::silenceLog();
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static World world;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const FileContainerContent content = FileContainerCodec::instance()->parseContainer(bytes);

    // User mode: the file may never change the preset passwords or rights words.
    world.mixerData.accessRightsResolver.setMode(USER_MODE);
    world.mixerData.deviceSystemConfigData.presetDeveloperPassword = QStringLiteral("keep");
    world.mixerData.deviceSystemConfigData.presetUserAccessRights = 1;
    const int32_t modeBefore = world.uiStore.currentModeType();
    const uint32_t userRightsBefore = world.uiStore.userAccessRights();
    const QString untouched = QStringLiteral("untouched");
    world.uiStore.setStringValue(QStringLiteral("CurrentPresetName"), untouched);
    world.mixerData.mixerTopPanelData.currentPresetIndex = -1;
    static PresetData expected; // emptied by every read
    const bool whole = PresetFileReader::presetFromContent(content, &expected);
    PresetFileApplier applier(&world.mixerData);
    const bool applied = applier.applyContainer(content);
    check(applied == whole);
    check(!whole || (content.valid && content.kind == PRESET_FILE));
    check(!isLoadingPreset);
    if (applied) {
        const int location = world.mixerData.mixerTopPanelData.currentPresetIndex;
        check(location >= 0 && location < PresetFileReader::kLocationCount);
        check(expected.size() <= PresetFileReader::kMaxItems);
    } else {
        check(world.uiStore.stringValue(QStringLiteral("CurrentPresetName")) == untouched);
        check(world.mixerData.mixerTopPanelData.currentPresetIndex == -1);
    }
    check(world.mixerData.deviceSystemConfigData.presetDeveloperPassword == QLatin1String("keep"));
    check(world.mixerData.deviceSystemConfigData.presetUserAccessRights == 1);
    // Keys a preset does not hold (modes, unit rights) are never applied.
    check(world.uiStore.currentModeType() == modeBefore);
    check(world.uiStore.userAccessRights() == userRightsBefore);

    // The payload as far as it reads gives a record of exactly 68 bytes.
    if (!content.valid || content.kind != PRESET_FILE)
        expected.fromBytes(content.payload);
    check(presetInfoRecord(expected).size() == 68);
    return 0;
}
