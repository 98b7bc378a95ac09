// Drives one unit's data path with attribute values as a unit might send them: the input
// is cut into records {address choice, length, value bytes}; each value is handed to the
// incoming-command handler in a heap block of exactly its length, so that reading past
// it shows up under AddressSanitizer. The unit is the current one, so everything also
// reaches a user-interface controller that touches what it is given.

#include "FuzzSupport.h"
#include "protocol/CmdReceiver.h"
#include "protocol/CmdSender.h"
#include "protocol/WireRecords.h"
#include "store/DeviceDataController.h"
#include "store/DeviceInfo.h"
#include "store/DeviceStatus.h"
#include "store/IDeviceDataListener.h"
#include "store/IUiDataController.h"
#include "store/IncomingCmdHandler.h"
#include "store/SubjectStore.h"
#include "store/UidTable.h"
#include "units/NetworkController.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using fuzzsupport::touch;

class TouchingUi final : public IUiDataController
{
public:
    void setMixerDataController(IMixerDataController*) override {}
    void setCurrentDevice(IDeviceDataController*) override {}
    void setIntValue(Subject*, int32_t) override {}
    void setUIntValue(Subject*, uint32_t) override {}
    void setFloatValue(Subject*, float) override {}
    void setBoolValue(Subject*, bool) override {}
    void setStringValue(Subject*, const QString&) override {}
    void onAttributeChanged(const QString& key, const void* data, int len) override
    {
        touch(key.constData(), size_t(key.size()) * sizeof(QChar));
        if (len > 0)
            touch(data, size_t(len));
    }
    void syncFromDevice() override {}
    ICmdSender* cmdSender() override { return nullptr; }
    void onRecallPresetAttributes(const DevicePresetAttributes* p) override { touch(p, sizeof(*p)); }
    void onSyncDevicePreset(const DspParameters* p) override { touch(p, sizeof(*p)); }
    void onGainLevels(const float* p) override { touch(p, 12 * sizeof(float)); }
    void onSyncDeviceModes(const DeviceModes* p) override { touch(p, sizeof(*p)); }
    void onSyncDeviceSystemConfig(const DeviceSystemConfig* p) override { touch(p, sizeof(*p)); }
    void onSynDeviceVersion(const DeviceVersions* p) override { touch(p, sizeof(*p)); }
    void updateDeviceInit(const DeviceInitData* p) override
    {
        touch(&p->dsp, sizeof(p->dsp));
        touch(p->deviceId.constData(), size_t(p->deviceId.size()));
    }
    void onReceivedPresetNames(const PresetName* p) override { touch(p, 100 * sizeof(PresetName)); }
};

class TouchingDevice final : public IDeviceDataListener
{
public:
    void onStatusChanged() override {}
    void onNameChanged() override {}
    void onLevelsReceived(const DeviceGainLevels* levels) override { touch(levels, sizeof(*levels)); }
};

struct Path
{
    Path()
        : link(QStringLiteral("127.0.0.1"), 1)
        , store(QStringLiteral("02:00:00:00:00:01"))
        , controller(&store, link.cmdSender())
    {
        controller.setDeviceRecords(&info, &status);
        controller.setDevice(&device);
        controller.setDataListener(&ui);
        handler.init(link.cmdReceiver(), &controller);
        for (const QVector<UidTableEntry>* list :
             {&UidTable::instance()->baseEntries(), &UidTable::instance()->specialEntries()}) {
            for (const UidTableEntry& entry : *list)
                addresses.push_back(entry.uid());
        }
    }

    NetworkController link;
    SubjectStore store;
    DeviceDataController controller;
    IncomingCmdHandler handler;
    DeviceInfo info;
    DeviceStatus status;
    TouchingDevice device;
    TouchingUi ui;
    std::vector<Uid> addresses;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_unit_data_path";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = [] {
        fuzzsupport::silenceLog();
        return new QCoreApplication(argc, argv);
    }();
    Q_UNUSED(app)
    static Path* path = new Path;

    size_t pos = 0;
    while (pos + 3 <= size) {
        // Address: one of the table's (by index) or, with the top bit set, any 4 bytes.
        Uid uid;
        const uint16_t choice = uint16_t(data[pos] | data[pos + 1] << 8);
        pos += 2;
        if (choice & 0x8000) {
            if (pos + 4 > size)
                break;
            uid = Uid(data[pos], data[pos + 1], data[pos + 2], data[pos + 3]);
            pos += 4;
        } else {
            uid = path->addresses[choice % path->addresses.size()];
        }
        if (pos >= size)
            break;
        // Length: one byte, scaled so that whole records (up to about 2 KiB) are reached.
        size_t length = size_t(data[pos]) * 8 + (data[pos] & 7);
        pos += 1;
        length = std::min(length, size - pos);
        std::unique_ptr<uint8_t[]> value(new uint8_t[length ? length : 1]);
        if (length)
            std::memcpy(value.get(), data + pos, length);
        pos += length;
        path->handler.onGotAttributeData(uid, length ? value.get() : nullptr, int(length));
    }
    return 0;
}
