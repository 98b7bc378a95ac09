#include "RecordingUiDataController.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "mixer/data/CurrentDevice.h"
#include "protocol/CmdReceiver.h"
#include "store/DeviceDataController.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

using zortest::hexBytes;
using zortest::SimulatedUnit;

namespace {

DeviceInfo record(const char* mac)
{
    DeviceInfo info;
    info.mac = QString::fromLatin1(mac);
    return info;
}

// An Output1Mute report as the unit's receiver gets it.
void reportMute(Device* device, const char* value)
{
    device->cmdReceiver()->receiveData(SimulatedUnit::attributeFrame(Uid(13, 0, 0, 1), hexBytes(value)));
}

} // namespace

// Only the unit shown in the mixer window reports to the user interface.
class TestCurrentDevice : public QObject
{
    Q_OBJECT
private slots:
    // The units of a failed test are gone by now: only forget the pointer.
    void cleanup() { currentDevice = nullptr; }

    void dataListenerFollowsCurrentUnit()
    {
        DeviceManager manager;
        Device* first = manager.addDevice(record("02:00:00:00:00:41"));
        Device* second = manager.addDevice(record("02:00:00:00:00:42"));
        zortest::RecordingUiDataController ui;

        setCurrentDevice(first, &ui);
        QCOMPARE(currentDevice, first);
        QCOMPARE(ui.currentDevice, static_cast<IDeviceDataController*>(first->dataController()));

        reportMute(first, "01000000");
        reportMute(second, "01000000");
        QCOMPARE(ui.keys, QStringList({"Output1Mute"}));
        QCOMPARE(ui.valueOf("Output1Mute"), hexBytes("01000000"));
        // The other unit still keeps its own store and status.
        QVERIFY(second->status().output1Mute);
        QCOMPARE(second->subjectStore()->uIntValue("Output1Mute"), 1u);

        ui.clear();
        setCurrentDevice(second, &ui);
        QCOMPARE(currentDevice, second);
        QCOMPARE(ui.currentDevice, static_cast<IDeviceDataController*>(second->dataController()));
        QVERIFY(!first->dataController()->dataListener());
        reportMute(first, "00000000");
        reportMute(second, "02000000");
        QCOMPARE(ui.keys, QStringList({"Output1Mute"}));
        QCOMPARE(ui.valueOf("Output1Mute"), hexBytes("02000000"));
        QVERIFY(!first->status().output1Mute);

        // Showing no unit detaches the last one.
        setCurrentDevice(nullptr, &ui);
        QCOMPARE(currentDevice, nullptr);
        QVERIFY(!second->dataController()->dataListener());
    }
};

ZOR_TEST_MAIN(TestCurrentDevice)
#include "tst_currentdevice.moc"
