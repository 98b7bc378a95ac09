/*
 * Tests the application context and the free functions that set values by key and ask the mixer
 * flags, against three simulated units. initTestCase connects C, L and X and puts C and L in one
 * group. init clears what every unit has received, so each test or data row sees only its own
 * frames. The test functions share these devices. Showing a unit in the mixer window sends it two
 * frames, which the tests wait for and discard before comparing. The flag test installs a local
 * fake as both global controllers and sets them back to null.
 */
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "UnitRequests.h"
#include "app/AppContext.h"
#include "groups/model/Group.h"
#include "groups/model/GroupData.h"
#include "groups/model/GroupManager.h"
#include "mixer/MixerWindow.h"
#include "protocol/ICmdSender.h"
#include "store/ILinkController.h"
#include "store/IOutputMuteController.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QRegularExpression>
#include <map>
#include <memory>

using zortest::hexBytes;
using zortest::SimulatedUnit;

namespace {

// A set-attribute frame written out by hand: begin flag, length, type 1, reserved,
// Uid bytes, value bytes, checksum 0, end flag.
QByteArray setFrame(const char* length, const char* uid, const char* value)
{
    // Each piece is turned into bytes by hexBytes and appended in order, so a row supplies only
    // the length, Uid and value strings.
    return hexBytes("02aa01aa") + hexBytes(length) + hexBytes("0100 0000 00000000") + hexBytes(uid) +
           hexBytes(value) + hexBytes("00000000 23011111");
}

// Plain flags behind both controller interfaces, so one object can be installed as link controller
// and output mute controller at once; each setter just stores its argument.
class FakeMixerControllers : public ILinkController, public IOutputMuteController
{
public:
    bool isInputLinked() override { return inputLinked; }
    bool isOutputLinked() override { return outputLinked; }
    bool isOutput1Muted() override { return output1Muted; }
    bool isOutput2Muted() override { return output2Muted; }
    void setInputLinked(bool linked) override { inputLinked = linked; }
    void setOutputLinked(bool linked) override { outputLinked = linked; }
    void setOutput1Muted(bool muted) override { output1Muted = muted; }
    void setOutput2Muted(bool muted) override { output2Muted = muted; }
    bool inputLinked = false;
    bool outputLinked = false;
    bool output1Muted = false;
    bool output2Muted = false;
};

// Maps a flag name to the free function of that name; any name not matched falls through to
// isOutput2Muted.
bool askFlag(const QString& which)
{
    if (which == "isInputLinked")
        return isInputLinked();
    if (which == "isOutputLinked")
        return isOutputLinked();
    if (which == "isOutput1Muted")
        return isOutput1Muted();
    return isOutput2Muted();
}

} // namespace

// The application context and the free functions through which the windows send values
// by key and ask the mixer window's flags.
class TestAppContext : public QObject
{
    Q_OBJECT
private slots:
    // Units C (shown), L (grouped with C) and X (in no group) on simulated units.
    void initTestCase()
    {
        AppContext* context = AppContext::instance();
        // Points the group manager's file at the working directory before any group is created.
        context->groupManager()->setGroupFilePath(QDir::current().absoluteFilePath("groups.config"));
        for (const char* name : {"C", "L", "X"}) {
            auto unit = std::make_unique<SimulatedUnit>();
            QVERIFY(unit->listen());
            DeviceInfo info;
            // Each unit gets its own MAC and name but the same simulated address, so the devices
            // differ by port.
            info.mac = QStringLiteral("02:00:00:00:01:%1").arg(QLatin1String(name));
            info.name = QString::fromLatin1(name);
            info.ip = SimulatedUnit::address();
            info.port = unit->port();
            Device* device = context->deviceManager()->addDevice(info);
            // 600000 ms is ten minutes, so neither interval comes due within a test run.
            device->networkController()->setHeartbeatInterval(600000);
            device->networkController()->setReceiveTimeout(600000);
            device->connectIfUnconnected();
            QVERIFY(unit->waitForConnected());
            // A unit counts as ready only after 12 frames have arrived and the device reports
            // itself online.
            QVERIFY(unit->waitForFrames(12));
            QTRY_VERIFY(device->status().online);
            m_devices[name] = device;
            // The test owns the simulated units; the devices are kept only as the pointers the
            // device manager returned.
            m_units[name] = std::move(unit);
        }
        GroupData data;
        data.name = QStringLiteral("Stage");
        // C and L form the group Stage; X stays outside it so tests can check it receives nothing.
        data.deviceInfos << m_devices["C"]->info() << m_devices["L"]->info();
        Group* group = context->groupManager()->createGroup(data.name);
        QVERIFY(group);
        group->setData(data);
    }
    void init()
    {
        // Runs before every test function and every data row, so received bytes never carry over.
        for (auto& entry : m_units)
            entry.second->clearReceived();
    }

    void construction()
    {
        AppContext* context = AppContext::instance();
        QCOMPARE(AppContext::instance(), context);
        QCOMPARE(context->deviceManager(), DeviceManager::instance());
        QVERIFY(context->subjectStore()->subject("Input1LevelControl"));
        QVERIFY(context->uiDataController());
        QVERIFY(context->groupManager());
        QVERIFY(context->uiCmdSender());
        // Not started in this process.
        QCOMPARE(context->windowsManager(), nullptr);
    }

    // The setters reach the unit shown in the mixer window and the unit linked with it,
    // every time, and keep the value in the user-interface store.
    void setters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("frame");

        // Each row gives the setter kind, the store key, the value and the frame expected for a
        // single call.
        QTest::newRow("float") << "float"
                               << "Input1LevelControl" << QVariant(1.0f)
                               << setFrame("10000000", "07000000", "0000803f");
        QTest::newRow("negative float")
            << "float"
            << "Input2LevelControl" << QVariant(-12.5f) << setFrame("10000000", "07010000", "000048c1");
        QTest::newRow("on/off") << "uint"
                                << "Output2PhaseToggle" << QVariant(1u)
                                << setFrame("10000000", "0d010002", "01000000");
        QTest::newRow("int") << "int"
                             << "CurrentModeTypeSubject" << QVariant(1)
                             << setFrame("10000000", "17000000", "01000000");
        QTest::newRow("text") << "string"
                              << "Input1Name" << QVariant(QString("In A"))
                              << setFrame("1c000000", "07000003", "496e2041 00000000 00000000 00000000");
    }
    void setters()
    {
        QFETCH(QString, setter);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, frame);

        // Showing C sends it two frames; they are awaited and cleared so only the setters' frames
        // are compared.
        MixerWindow::instance()->showDevice(m_devices["C"]);
        QVERIFY(m_units["C"]->waitForFrames(2));
        m_units["C"]->clearReceived();

        // The same value is set twice and both calls must send, so the expected bytes are the
        // frame twice, not once.
        for (int i = 0; i < 2; ++i) {
            if (setter == "float")
                setSubjectFloat(key, value.toFloat());
            else if (setter == "uint")
                setSubjectUInt(key, value.toUInt());
            else if (setter == "int")
                setSubjectInt(key, value.toInt());
            else
                setSubjectString(key, value.toString());
        }

        QTRY_COMPARE(m_units["C"]->receivedBytes(), frame + frame);
        // L gets the same frames because it shares C's group.
        QTRY_COMPARE(m_units["L"]->receivedBytes(), frame + frame);
        // QTRY cannot prove that nothing arrives, so a fixed wait gives a stray frame time to
        // reach X before it is checked.
        QTest::qWait(100);
        QVERIFY(m_units["X"]->receivedBytes().isEmpty());
        SubjectStore* store = AppContext::instance()->subjectStore();
        // Only float and string rows check the stored value; the int and uint rows check frames
        // alone.
        if (setter == "float")
            QCOMPARE(dynamic_cast<ValueSubject<float>*>(store->subject(key))->value, value.toFloat());
        else if (setter == "string")
            QCOMPARE(store->stringValue(key), value.toString());
    }

    // A key the user-interface store does not know sends nothing and only logs.
    void unknownKey_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::newRow("int") << "setSubjectInt";
        QTest::newRow("uint") << "setSubjectUInt";
        QTest::newRow("float") << "setSubjectFloat";
        QTest::newRow("string") << "setSubjectString";
    }
    void unknownKey()
    {
        QFETCH(QString, setter);
        MixerWindow::instance()->showDevice(m_devices["C"]);
        QVERIFY(m_units["C"]->waitForFrames(2));
        m_units["C"]->clearReceived();

        const QString key = QStringLiteral("input1levelcontrol"); // keys are case-sensitive
        // The expected debug line starts with the setter's name and contains the key; if it never
        // comes, QTest fails the test.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + setter + "\\(\\): unknown key " + key));
        if (setter == "setSubjectInt")
            setSubjectInt(key, 1);
        else if (setter == "setSubjectUInt")
            setSubjectUInt(key, 1);
        else if (setter == "setSubjectFloat")
            setSubjectFloat(key, 1.0f);
        else
            setSubjectString(key, "x");
        // The wait gives a wrongly sent frame time to arrive; then every unit, shown, grouped or
        // not, must be empty, and QVERIFY2 names any that is not.
        QTest::qWait(200);
        for (auto& entry : m_units)
            QVERIFY2(entry.second->receivedBytes().isEmpty(), qPrintable(entry.first));
    }

    // The user interface's sender follows the unit shown.
    void uiCmdSenderFollowsShownUnit()
    {
        // L first, then C, so each turn checks that the click goes to the newly shown unit, and C
        // is shown again at the end.
        for (const char* name : {"L", "C"}) {
            MixerWindow::instance()->showDevice(m_devices[name]);
            QVERIFY(m_units[name]->waitForFrames(2));
            m_units[name]->clearReceived();
            AppContext::instance()->uiCmdSender()->sendClickCommand(true);
            QTRY_COMPARE(
                m_units[name]->receivedBytes(),
                hexBytes("02aa01aa 10000000 0300 0000 00000000 1100 0000 01000000 12000000 23011111"));
        }
        // X was never shown, so it must have received nothing.
        QVERIFY(m_units["X"]->receivedBytes().isEmpty());
    }

    // Before the mixer window installs its controllers the answers are false; then
    // they are the controllers' own.
    void mixerFlags_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("input link") << "isInputLinked";
        QTest::newRow("output link") << "isOutputLinked";
        QTest::newRow("output 1 mute") << "isOutput1Muted";
        QTest::newRow("output 2 mute") << "isOutput2Muted";
    }
    void mixerFlags()
    {
        QFETCH(QString, which);
        // The mixer window installs its own controllers when it is built; ask without.
        linkController = nullptr;
        outputMuteController = nullptr;
        // With no controllers, each question must log a line of the flag's name followed by "():
        // no " and answer false.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + which + "\\(\\): no "));
        QVERIFY(!askFlag(which));

        FakeMixerControllers fake;
        linkController = &fake;
        outputMuteController = &fake;
        // flags and names share one order, so indexOf(which) picks the matching field; for
        // isOutput1Muted, index 2 sets output1Muted.
        bool* flags[] = {&fake.inputLinked, &fake.outputLinked, &fake.output1Muted, &fake.output2Muted};
        const QStringList names{"isInputLinked", "isOutputLinked", "isOutput1Muted", "isOutput2Muted"};
        *flags[names.indexOf(which)] = true;
        const bool answer = askFlag(which);
        // Every other flag stays false.
        bool others = false;
        // ORs the other three answers; any true one would mean a question read the wrong field.
        for (const QString& name : names) {
            if (name != which)
                others = others || askFlag(name);
        }
        // Reset before the QVERIFYs, which return at once on failure, so the globals never keep
        // pointing at the fake after it is destroyed.
        linkController = nullptr;
        outputMuteController = nullptr;
        QVERIFY(answer);
        QVERIFY(!others);
    }

private:
    // Device pointers keyed by unit name C, L or X.
    std::map<QString, Device*> m_devices;
    // Owns the simulated units for the whole run, keyed like m_devices.
    std::map<QString, std::unique_ptr<SimulatedUnit>> m_units;
};

ZOR_TEST_MAIN(TestAppContext)
#include "tst_appcontext.moc"
