/*
 * Integration tests for UiDataController, which sits between the user interface's SubjectStore and
 * the unit currently shown. A Rig starts one SimulatedUnit per role name on loopback, adds a
 * Device for each to the shared DeviceManager, and waits until each is online. It then clears what
 * each unit received, so tests see only the frames they cause. Groups built through GroupManager
 * decide which other units a change reaches. The tests drive typed setters and check the exact
 * bytes each simulated unit gets. They also feed attribute bytes and records back in and check the
 * store and a RecordingMixer. ShownUnit sets the current device for a test's scope and clears it,
 * together with the global isLoadingPreset flag, on exit.
 */
#include "RecordingLink.h"
#include "SimulatedUnit.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "UnitAnnouncement.h"
#include "UnitRequests.h"
#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "mixer/data/CurrentDevice.h"
#include "protocol/CmdSender.h"
#include "protocol/WireRecords.h"
#include "store/DeviceDataController.h"
#include "store/IMixerDataController.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "store/UiDataController.h"
#include "store/UidTable.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QRegularExpression>
#include <map>
#include <memory>

using zortest::hexBytes;
using zortest::setAttributeFrame;
using zortest::SimulatedUnit;
using zortest::storeValue;

namespace {

// Calls the typed setter that matches the value's type.
void setValue(UiDataController& ui, Subject* subject, const QVariant& value)
{
    // type() is cast to int so it can be compared with QMetaType values. Any type not listed,
    // QString included, falls through to setStringValue.
    switch (int(value.type())) {
    case QMetaType::Float:
        ui.setFloatValue(subject, value.toFloat());
        break;
    case QMetaType::UInt:
        ui.setUIntValue(subject, value.toUInt());
        break;
    case QMetaType::Int:
        ui.setIntValue(subject, value.toInt());
        break;
    case QMetaType::Bool:
        ui.setBoolValue(subject, value.toBool());
        break;
    default:
        ui.setStringValue(subject, value.toString());
    }
}

// Records each call as "key type hex" so a test can compare it with one string, for example
// "Output1Mute 2 01000000". It always reports the value as handled.
class RecordingMixer : public IMixerDataController
{
public:
    bool handleValueChanged(const QString& key, int valueType, const void* data, int len) override
    {
        calls << QStringLiteral("%1 %2 %3")
                     .arg(key)
                     .arg(valueType)
                     .arg(QString::fromLatin1(QByteArray(static_cast<const char*>(data), len).toHex()));
        return true;
    }
    QStringList calls;
};

// Units on simulated units over loopback, named by role, all connected and quiet.
class Rig
{
public:
    // Devices are all created and told to connect before any wait begins, so units connect side by
    // side. start returns false at the first unit that fails to listen, connect, receive its 12
    // frames or go online.
    bool start(const QStringList& names)
    {
        // Bumped on each call, so each call's devices get MACs not used earlier in the process by
        // the shared DeviceManager.
        static int serial = 0;
        ++serial;
        for (const QString& name : names) {
            auto sim = std::make_unique<SimulatedUnit>();
            if (!sim->listen())
                return false;
            DeviceInfo info;
            info.mac = QStringLiteral("UI%1-%2").arg(serial).arg(name);
            info.name = name;
            info.ip = SimulatedUnit::address();
            info.port = sim->port();
            Device* device = DeviceManager::instance()->addDevice(info);
            // A ten-minute heartbeat interval keeps heartbeat frames out of the bytes the tests
            // compare.
            device->networkController()->setHeartbeatInterval(600000);
            device->connectIfUnconnected();
            m_devices[name] = device;
            m_sims[name] = std::move(sim);
        }
        for (const QString& name : names) {
            if (!m_sims[name]->waitForConnected() || !m_sims[name]->waitForFrames(12))
                return false;
            Device* device = m_devices[name];
            if (!QTest::qWaitFor([device]() { return device->status().online; }, zortest::timeout(5000)))
                return false;
            // Clearing after the unit is online leaves only frames the test itself causes.
            m_sims[name]->clearReceived();
        }
        return true;
    }

    // map::at throws std::out_of_range for a name not passed to start.
    Device* device(const QString& name) { return m_devices.at(name); }
    SimulatedUnit* sim(const QString& name) { return m_sims.at(name).get(); }
    // The map is ordered, so names come back sorted.
    QStringList names() const
    {
        QStringList out;
        for (const auto& entry : m_sims)
            out << entry.first;
        return out;
    }

    // A user group of these units.
    void addGroup(GroupManager& manager, const QString& name, const QStringList& members, bool carbonCopy,
                  bool enabled, const QStringList& keys)
    {
        GroupData data;
        data.name = name;
        data.carbonCopy = carbonCopy;
        data.enabled = enabled;
        (carbonCopy ? data.m_exceptionSubjectLinkMap : data.m_activeSubjectLinkMap) = keys;
        for (const QString& member : members)
            data.deviceInfos << device(member)->info();
        manager.createGroup(name)->setData(data);
    }

private:
    std::map<QString, Device*> m_devices;
    std::map<QString, std::unique_ptr<SimulatedUnit>> m_sims;
};

// Shows no unit at the end of a test, before the controller goes.
struct ShownUnit
{
    ShownUnit(Device* device, IUiDataController* ui) { setCurrentDevice(device, ui); }
    // ShownUnit is declared after the controller, so its destructor runs first and clears the
    // current unit while the controller still exists. Resetting isLoadingPreset stops one data
    // row's flag from leaking into the next.
    ~ShownUnit()
    {
        setCurrentDevice(nullptr, nullptr);
        isLoadingPreset = false;
    }
};

} // namespace

class TestUiDataController : public QObject
{
    Q_OBJECT
private slots:
    // A value set in the user interface reaches the current unit and the units its
    // enabled groups link for the key, each unit checking its own rights; sent again
    // when unchanged.
    //   G1: carbon copy {C, R, L}, except Output1Mute; R refuses input-channel keys
    //   G2: advanced {A, C}, links Output2PhaseToggle
    //   G3: carbon copy {C, D}, disabled
    //   X: in no group
    void fanOut_data()
    {
        // Each row gives the key and value set, whether a preset file is loading, the units that
        // must receive the frame, and that frame.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("loadingPreset");
        QTest::addColumn<QStringList>("receivers");
        QTest::addColumn<QByteArray>("frame");

        const QByteArray level = setAttributeFrame("10000000", "07000000", "0000803f");
        // C is current and L shares G1. R refuses input keys, and A's only group G2 does not link
        // this key. D's group G3 is disabled, and X is in no group.
        QTest::newRow("input key") << "Input1LevelControl" << QVariant(1.0f) << false << QStringList{"C", "L"}
                                   << level;
        // While a preset file loads, A receives the value too even though G2 does not link the
        // key, while R still refuses it.
        QTest::newRow("input key, preset file")
            << "Input1LevelControl" << QVariant(1.0f) << true << QStringList{"A", "C", "L"} << level;
        // G1 copies the key and G2 links it, so C, L, R and A all receive it; R accepts because
        // this is not an input key.
        QTest::newRow("output key linked by both groups")
            << "Output2PhaseToggle" << QVariant(1u) << false << QStringList{"A", "C", "L", "R"}
            << setAttributeFrame("10000000", "0d010002", "01000000");
        const QByteArray mute = setAttributeFrame("10000000", "0d000001", "01000000");
        // G1 excepts the key and G2 does not link it, so only the current unit receives it.
        QTest::newRow("excepted key") << "Output1Mute" << QVariant(1u) << false << QStringList{"C"} << mute;
        // The exception is ignored while a preset file loads, so every unit in an enabled group
        // receives it.
        QTest::newRow("excepted key, preset file")
            << "Output1Mute" << QVariant(1u) << true << QStringList{"A", "C", "L", "R"} << mute;
        // Input1Name has no rights bit, so R accepts it; A still misses out because G2 links only
        // Output2PhaseToggle.
        QTest::newRow("key outside the catalogue")
            << "Input1Name" << QVariant(QString("In A")) << false << QStringList{"C", "L", "R"}
            << setAttributeFrame("1c000000", "07000003", "496e2041 00000000 00000000 00000000");
        // 20 characters into 16 bytes: 15 of them and a zero.
        const QByteArray name =
            setAttributeFrame("1c000000", "1b000000", "5374616765204c65667420416d7020 00");
        // Outside preset loading, the unit name goes only to the current unit.
        QTest::newRow("unit name") << "DeviceName" << QVariant(QString("Stage Left Amp 01234")) << false
                                   << QStringList{"C"} << name;
        QTest::newRow("unit name, preset file") << "DeviceName" << QVariant(QString("Stage Left Amp 01234"))
                                                << true << QStringList{"A", "C", "L", "R"} << name;
    }
    // The value is set twice, and each receiver must then hold the frame exactly twice, so an
    // unchanged value is still sent. After the receivers reach two frames, a 100 ms wait gives any
    // stray frame time to arrive before every unit's bytes are compared exactly.
    void fanOut()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, loadingPreset);
        QFETCH(QStringList, receivers);
        QFETCH(QByteArray, frame);

        Rig rig;
        QVERIFY(rig.start({"C", "R", "L", "A", "D", "X"}));
        // User mode with preset word 2 lets R change only bit-2 keys, so it refuses input-side
        // keys.
        SubjectStore* refusing = rig.device("R")->subjectStore();
        refusing->setIntValue("CurrentModeTypeSubject", 0);
        refusing->setUIntValue("PresetUserAccessRights", 2);

        GroupManager manager;
        rig.addGroup(manager, "G1", {"C", "R", "L"}, true, true, {"Output1Mute"});
        rig.addGroup(manager, "G2", {"A", "C"}, false, true, {"Output2PhaseToggle"});
        rig.addGroup(manager, "G3", {"C", "D"}, true, false, {});

        SubjectStore uiStore;
        UiDataController ui(&uiStore);
        // Groups are supplied after construction here; setterMisuse passes the manager to the
        // constructor instead.
        ui.setLinkInfoSource(&manager);
        ShownUnit shown(rig.device("C"), &ui);
        // Set after ShownUnit exists so that its destructor resets the flag.
        isLoadingPreset = loadingPreset;

        Subject* subject = uiStore.subject(key);
        QVERIFY(subject);
        setValue(ui, subject, value);
        setValue(ui, subject, value);
        QCOMPARE(storeValue(uiStore, key), value);

        for (const QString& name : receivers)
            QTRY_COMPARE(rig.sim(name)->frames().size(), 2);
        QTest::qWait(100);
        for (const QString& name : rig.names()) {
            const QByteArray expected = receivers.contains(name) ? frame + frame : QByteArray();
            QVERIFY2(rig.sim(name)->receivedBytes() == expected, qPrintable(name));
        }
    }

    // Misused setters do nothing but log.
    void setterMisuse_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("message");

        // Each message is only the start of the log line; the anchored regex below allows any text
        // after it.
        QTest::newRow("no subject") << "NoSuchKey" << QVariant(1.0f) << true
                                    << "UiDataController::setFloatValue() no subject";
        QTest::newRow("int setter, float subject")
            << "Input1LevelControl" << QVariant(3) << true
            << "UiDataController::setIntValue() subject of another type";
        QTest::newRow("text setter, number subject")
            << "Output1Mute" << QVariant(QString("1")) << true
            << "UiDataController::setStringValue() subject of another type";
        QTest::newRow("bool setter, uint subject")
            << "Output1Mute" << QVariant(true) << true
            << "UiDataController::setBoolValue() subject of another type";
        QTest::newRow("no current unit") << "Input1LevelControl" << QVariant(2.0f) << false
                                         << "UiDataController::setFloatValue() no current unit";
    }
    // A misused setter must log, leave the store value as it was, and send nothing to the current
    // unit C or to its group peer L.
    void setterMisuse()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, current);
        QFETCH(QString, message);

        Rig rig;
        QVERIFY(rig.start({"C", "L"}));
        GroupManager manager;
        rig.addGroup(manager, "G", {"C", "L"}, true, true, {});
        SubjectStore uiStore;
        UiDataController ui(&uiStore, &manager);
        // A null device still goes through setCurrentDevice, giving the "no current unit" row.
        ShownUnit shown(current ? rig.device("C") : nullptr, &ui);
        const QVariant before = storeValue(uiStore, key);

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + QRegularExpression::escape(message)));
        setValue(ui, uiStore.subject(key), value);
        QCOMPARE(storeValue(uiStore, key), before);
        QTest::qWait(100);
        QVERIFY(rig.sim("C")->receivedBytes().isEmpty());
        QVERIFY(rig.sim("L")->receivedBytes().isEmpty());
    }

    // Values the current unit reports: into the user-interface store, then to the mixer
    // window's controller with the subject's type.
    void attributeChanged_data()
    {
        // The notified text is "key type hex". The rows show type 1 for int, 2 for uint, 3 for
        // float and 5 for text, and the bytes are passed on exactly as given, a text's trailing
        // zero included.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("notified");

        QTest::newRow("uint") << "Output1Mute" << hexBytes("01000000") << QVariant(1u)
                              << "Output1Mute 2 01000000";
        QTest::newRow("float") << "Input1LevelControl" << hexBytes("0000803f") << QVariant(1.0f)
                               << "Input1LevelControl 3 0000803f";
        QTest::newRow("int") << "CurrentModeTypeSubject" << hexBytes("01000000") << QVariant(1)
                             << "CurrentModeTypeSubject 1 01000000";
        QTest::newRow("text") << "Input1Name" << hexBytes("496e204100") << QVariant(QString("In A"))
                              << "Input1Name 5 496e204100";
    }
    void attributeChanged()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, bytes);
        QFETCH(QVariant, stored);
        QFETCH(QString, notified);

        SubjectStore uiStore;
        UiDataController ui(&uiStore);
        // No mixer controller yet: stored, told nobody.
        ui.onAttributeChanged(key, bytes.constData(), bytes.size());
        QCOMPARE(storeValue(uiStore, key), stored);

        RecordingMixer mixer;
        // Once a mixer controller is set, the same bytes are stored again and forwarded exactly
        // once.
        ui.setMixerDataController(&mixer);
        ui.onAttributeChanged(key, bytes.constData(), bytes.size());
        QCOMPARE(mixer.calls, QStringList{notified});

        mixer.calls.clear();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^UiDataController::notify\\(\\): no subject"));
        // notify with an unknown key logs and calls no one.
        ui.notify("NoSuchKey", bytes.constData(), bytes.size());
        QVERIFY(mixer.calls.isEmpty());
    }

    // Records of the current unit: written key by key and notified, meters silently.
    void records()
    {
        // Each record updates the store key by key. Preset names and mode records notify the
        // mixer, while meter levels are stored without any notification.
        SubjectStore uiStore;
        UiDataController ui(&uiStore);
        RecordingMixer mixer;
        ui.setMixerDataController(&mixer);

        PresetName names[100];
        TextField::assign(names[0].name, "Intro");
        TextField::assign(names[99].name, "Last");
        ui.onReceivedPresetNames(names);
        // There is one notification per slot of the 100, named Preset1Name to Preset100Name, even
        // for empty slots. The hex covers only the text, with no padding.
        QCOMPARE(mixer.calls.size(), 100);
        QCOMPARE(mixer.calls.first(), QString("Preset1Name 5 496e74726f"));
        QCOMPARE(mixer.calls.last(), QString("Preset100Name 5 4c617374"));
        QCOMPARE(uiStore.stringValue("Preset1Name"), QString("Intro"));

        mixer.calls.clear();
        // Levels run from -10 down to -21. The first lands in Analog1Level2 and the twelfth in
        // Output2LimiterLevel.
        float levels[12];
        for (int i = 0; i < 12; ++i)
            levels[i] = -10.0f - i;
        ui.onGainLevels(levels);
        QVERIFY(mixer.calls.isEmpty());
        QCOMPARE(storeValue(uiStore, "Output2LimiterLevel"), QVariant(-21.0f));
        QCOMPARE(storeValue(uiStore, "Analog1Level2"), QVariant(-10.0f));

        // The mode record's type 1 is stored and notified as an int subject.
        DeviceModes modes;
        modes.currentModeType = 1;
        ui.onSyncDeviceModes(&modes);
        QVERIFY(mixer.calls.contains("CurrentModeTypeSubject 1 01000000"));
        QCOMPARE(uiStore.currentModeType(), 1);

        // Missing records are ignored.
        mixer.calls.clear();
        ui.onReceivedPresetNames(nullptr);
        ui.onGainLevels(nullptr);
        ui.onSyncDeviceModes(nullptr);
        ui.onRecallPresetAttributes(nullptr);
        ui.onSyncDevicePreset(nullptr);
        ui.onSyncDeviceSystemConfig(nullptr);
        ui.onSynDeviceVersion(nullptr);
        ui.updateDeviceInit(nullptr);
        QVERIFY(mixer.calls.isEmpty());
    }

    // The proxy sends to the current unit only; syncing from it changes nothing.
    void currentUnitSenderAndSync()
    {
        SubjectStore uiStore;
        UiDataController ui(&uiStore);
        // Without a current unit, sending and syncing must do nothing and must not fail.
        ui.cmdSender()->sendSynDeviceInit();
        ui.syncFromDevice();

        zortest::RecordingLink link;
        CmdSender sender(&link, UidTable::instance());
        SubjectStore unitStore(QStringLiteral("02:00:00:00:00:51"));
        DeviceDataController unit(&unitStore, &sender);
        unitStore.setStringValue("Input1Name", QStringLiteral("Unit"));
        uiStore.setUIntValue("Output1Mute", 1);
        uiStore.setStringValue("Input1Name", QStringLiteral("Shown"));

        // The proxy forwards to the current unit's own CmdSender, so the link receives the first
        // of the connection requests.
        ui.setCurrentDevice(&unit);
        ui.cmdSender()->sendSynDeviceInit();
        QCOMPARE(link.sent, zortest::connectionRequests().first());

        // Syncing copies nothing from the unit's store: the UI keeps "Shown" rather than the
        // unit's "Unit", and Output1Mute stays 1.
        ui.syncFromDevice();
        QCOMPARE(uiStore.uIntValue("Output1Mute"), 1u);
        QCOMPARE(uiStore.stringValue("Input1Name"), QString("Shown"));

        link.clear();
        // After the unit is cleared, the proxy sends nothing, so the link stays empty.
        ui.setCurrentDevice(nullptr);
        ui.cmdSender()->sendSynDeviceInit();
        QVERIFY(link.sent.isEmpty());
    }
};

ZOR_TEST_MAIN(TestUiDataController)
#include "tst_uidatacontroller.moc"
