/*
 * Drives a Device from its own DeviceManager against a SimulatedUnit listening on loopback,
 * checking the bytes put on the wire and the signals and status a window would see. Fixture::start
 * adds the unit and pushes its heartbeat out to 600 s, so no heartbeat mixes into the recorded
 * frames; Fixture::connect then waits for the twelve connection requests and the online status.
 * Events turns each signal into text with the state read when it fires, so changes and their
 * values compare as one string list. Replies are primed with setAttributeReply before connecting,
 * and unit-side changes are pushed with sendAttribute.
 */
#include "SimulatedUnit.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "UnitRequests.h"
#include "store/DeviceDataController.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceController.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QTcpServer>
#include <memory>

using zortest::floats;
using zortest::hexBytes;
using zortest::SimulatedUnit;
using zortest::statusField;

namespace {

const char kMac[] = "02:00:00:00:00:11";

// The ip defaults to the simulated unit's address; passing an empty one gives an address that
// cannot be parsed.
DeviceInfo unitInfo(quint16 port, const QString& ip = SimulatedUnit::address())
{
    DeviceInfo info;
    info.mac = QString::fromLatin1(kMac);
    info.name = QStringLiteral("Sim");
    info.ip = ip;
    info.port = port;
    return info;
}

// What the main window would see of a unit: its signals with the state at that moment.
struct Events
{
    explicit Events(Device* device)
    {
        // Each lambda reads the device when the signal fires, so an entry shows the state at that
        // moment, not at the end of the test.
        QObject::connect(device, &Device::deviceStatusChanged, &context, [this](Device* d) {
            list << QStringLiteral("status %1").arg(d->status().online ? "online" : "offline");
        });
        QObject::connect(device, &Device::deviceGainLevelsChanged, &context, [this](Device* d) {
            // Only levels[15], the last of the sixteen, is recorded.
            list << QStringLiteral("levels %1").arg(d->status().levels.levels[15]);
        });
        QObject::connect(device, &Device::deviceNameChanged, &context,
                         [this](Device* d) { list << QStringLiteral("name %1").arg(d->info().name); });
    }
    // Declared before context, so it is destroyed after it and no connection can append to a
    // destroyed list.
    QStringList list;
    // The connections end with this record, whatever outlives it.
    QObject context;
};

// A manager of its own with one unit on a simulated unit; heartbeats out of the way.
struct Fixture
{
    bool start()
    {
        if (!unit.listen())
            return false;
        device = manager.addDevice(unitInfo(unit.port()));
        // With heartbeats 600000 ms apart, none falls within a test, so frame counts stay exact.
        device->networkController()->setHeartbeatInterval(600000);
        return true;
    }
    bool connect()
    {
        device->connectIfUnconnected();
        // Succeeds only when the link is up, all twelve connection requests have arrived, and the
        // status reads online within the scaled 5 s.
        return unit.waitForConnected() && unit.waitForFrames(12) &&
               QTest::qWaitFor([this]() { return device->status().online; }, zortest::timeout(5000));
    }

    // Declared before the manager, so the simulated unit is destroyed after it.
    SimulatedUnit unit;
    DeviceManager manager;
    Device* device = nullptr;
};

} // namespace

class TestDevice : public QObject
{
    Q_OBJECT
private slots:
    // Every connection puts the same twelve requests on the wire, then the unit is online.
    void connectionRequests()
    {
        Fixture f;
        QVERIFY(f.start());
        Events events(f.device);
        QVERIFY(f.connect());
        // A pause, so a thirteenth frame would be counted if one were sent.
        QTest::qWait(100);

        const QList<QByteArray> expected = zortest::connectionRequests();
        QCOMPARE(f.unit.frames().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(f.unit.frames().at(i).raw.toHex(' '), expected.at(i).toHex(' '));
        // Going online is the only signal; no levels or name change is announced.
        QCOMPARE(events.list, QStringList({"status online"}));
    }

    // The replies to the status requests fill the unit's store and status.
    void repliesFillStatus_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("uid");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("IsPowerOff") << "IsPowerOff" << hexBytes("13000002") << hexBytes("01000000")
                                    << "isPowerOff" << QVariant(true);
        QTest::newRow("OperatingMode")
            << "OperatingMode" << hexBytes("05000000") << hexBytes("00000000") << "mode" << QVariant(false);
        QTest::newRow("Output1Mute") << "Output1Mute" << hexBytes("0d000001") << hexBytes("01000000")
                                     << "output1Mute" << QVariant(true);
        QTest::newRow("Output2Mute") << "Output2Mute" << hexBytes("0d010001") << hexBytes("01000000")
                                     << "output2Mute" << QVariant(true);
        QTest::newRow("LockUnit") << "LockUnit" << hexBytes("13000001") << hexBytes("01000000") << "locked"
                                  << QVariant(true);
        QTest::newRow("CurrentModeTypeSubject") << "CurrentModeTypeSubject" << hexBytes("17000000")
                                                << hexBytes("01000000") << "currentModeType" << QVariant(1);
        QTest::newRow("UserAccessRights") << "UserAccessRights" << hexBytes("13000108")
                                          << hexBytes("0f000000") << "userAccessRights" << QVariant(15u);
        QTest::newRow("AdminAccessRights") << "AdminAccessRights" << hexBytes("13000208")
                                           << hexBytes("ff000000") << "adminAccessRights" << QVariant(255u);
        QTest::newRow("LockedAcessRights")
            << "LockedAcessRights" << hexBytes("13000008") << hexBytes("03000080") << "lockedAccessRights"
            << QVariant(0x80000003u);
        QTest::newRow("DeviceName") << "DeviceName" << hexBytes("1b000000")
                                    << hexBytes("52656172 204c6566 74000000 00000000") << "name"
                                    << QVariant(QStringLiteral("Rear Left"));
    }
    void repliesFillStatus()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, uid);
        QFETCH(QByteArray, value);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);

        Fixture f;
        QVERIFY(f.start());
        // Primed before connecting, so the reply to the connection's get carries this value.
        f.unit.setAttributeReply(Uid::fromWire(uid.constData()), value);
        QSignalSpy statusChanged(f.device, &Device::deviceStatusChanged);
        QSignalSpy nameChanged(f.device, &Device::deviceNameChanged);
        QVERIFY(f.connect());

        QTRY_COMPARE(statusField(f.device->status(), f.device->info(), field), expected);
        // Online, then the reply.
        QTRY_COMPARE(statusChanged.count(), 2);
        QCOMPARE(nameChanged.count(), key == "DeviceName" ? 1 : 0);
        QVERIFY(f.device->status().online);
        const Subject* s = f.device->subjectStore()->subject(key);
        QVERIFY(s);
        // The store is compared in the subject's own type, reading the reply bytes little-endian:
        // 03000080 gives 0x80000003.
        if (s->valueType() == SUBJECT_TYPE_STRING)
            QCOMPARE(f.device->subjectStore()->stringValue(key), expected.toString());
        else if (s->valueType() == SUBJECT_TYPE_INT32)
            QCOMPARE(f.device->subjectStore()->intValue(key), qFromLittleEndian<qint32>(value.constData()));
        else
            QCOMPARE(f.device->subjectStore()->uIntValue(key), qFromLittleEndian<quint32>(value.constData()));
    }

    // Meter frames drive the 16-value level block, except while the unit is powered off.
    void gainLevels()
    {
        Fixture f;
        QVERIFY(f.start());
        QVERIFY(f.connect());
        Events events(f.device);
        const Uid gain(20, 0, 0, 0);

        f.unit.sendAttribute(gain, floats({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12}));
        QTRY_COMPARE(events.list, QStringList({"levels -12"}));
        // The first four values each fill two slots and the other eight one slot each, giving -12
        // in slot 15.
        const float expected[16] = {-1, -1, -2, -2, -3, -3, -4, -4, -5, -6, -7, -8, -9, -10, -11, -12};
        for (int i = 0; i < 16; ++i)
            QCOMPARE(f.device->status().levels.levels[i], expected[i]);

        // Powered off: the levels rest and no block reaches the unit.
        f.unit.sendAttribute(Uid(19, 0, 0, 2), hexBytes("01000000"));
        f.unit.sendAttribute(gain, floats({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12}));
        // The name change is waited for as a marker sent after the power-off and meter frames.
        f.unit.sendAttribute(Uid(27, 0, 0, 0), QByteArray("After"));
        QTRY_COMPARE(f.device->info().name, QStringLiteral("After"));
        // Power-off and the rename each bring a status signal; the second meter frame brings no
        // levels signal.
        QCOMPARE(events.list, QStringList({"levels -12", "status online", "name After", "status online"}));
        // Every slot rests at -80 while powered off.
        for (float level : f.device->status().levels.levels)
            QCOMPARE(level, -80.0f);
        // The meter subjects still follow the unit.
        QCOMPARE(static_cast<ValueSubject<float>*>(f.device->subjectStore()->subject("Output2Level"))->value,
                 -8.0f);
    }

    // The unit closing the connection: rest levels, then offline; the other status
    // fields stay; nothing reconnects until the next announcement.
    void remoteClose()
    {
        Fixture f;
        QVERIFY(f.start());
        f.unit.setAttributeReply(Uid(13, 0, 0, 1), hexBytes("01000000"));
        QVERIFY(f.connect());
        // Waiting for the primed mute shows the replies were applied before the close.
        QTRY_VERIFY(f.device->status().output1Mute);
        f.unit.sendAttribute(Uid(20, 0, 0, 0), floats({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12}));
        QTRY_COMPARE(f.device->status().levels.levels[15], -12.0f);

        Events events(f.device);
        QSignalSpy reconnected(&f.unit, &SimulatedUnit::clientConnected);
        f.unit.closeConnection();
        // The rest levels are announced before offline; levels[15] rests at -40.
        QTRY_COMPARE(events.list, QStringList({"levels -40", "status offline"}));
        const float rest[16] = {-64, -64, -64, -64, -80, -80, -80, -80, -46, -46, -40, -40, 0, 0, -40, -40};
        for (int i = 0; i < 16; ++i)
            QCOMPARE(f.device->status().levels.levels[i], rest[i]);
        QVERIFY(f.device->status().output1Mute);
        // The link is left unconnected rather than retrying.
        QVERIFY(f.device->networkController()->isUnconnected());
        // 1.5 s without a connection or a further signal shows there is no reconnect.
        QTest::qWait(1500);
        QCOMPARE(reconnected.count(), 0);
        QCOMPARE(events.list.size(), 2);

        // The next announcement connects again and repeats the requests.
        f.unit.clearReceived();
        DeviceInfo again = unitInfo(f.unit.port());
        // An announcement with the same MAC finds the existing device unconnected and connects it
        // again.
        f.manager.onFoundUdpDevice(&again);
        QVERIFY(f.unit.waitForConnected());
        QVERIFY(f.unit.waitForFrames(12));
        // The requests start over with the whole-state get.
        QCOMPARE(f.unit.frames().first().raw, zortest::connectionRequests().first());
        QTRY_VERIFY(f.device->status().online);
    }

    // An announcement that finds the link unconnected gives it the address and the port
    // to connect to: a group-file member made with port 50168, or a unit that announced
    // another port before, comes online on the port it announces now.
    void announcedAddressAndPort_data()
    {
        QTest::addColumn<bool>("fromGroupFile");
        QTest::newRow("group-file member on port 50168") << true;
        QTest::newRow("unit announced before on another port") << false;
    }
    void announcedAddressAndPort()
    {
        QFETCH(bool, fromGroupFile);
        SimulatedUnit earlier;
        SimulatedUnit unit;
        QVERIFY(earlier.listen());
        QVERIFY(unit.listen());
        DeviceManager manager;
        if (fromGroupFile) {
            DeviceInfo member;
            member.mac = QString::fromLatin1(kMac);
            member.name = QStringLiteral("Sim");
            member.ip = SimulatedUnit::address();
            manager.addDevice(member);
        } else {
            // The empty ip cannot be parsed, and this debug line must appear.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Not a QHostAddress"));
            DeviceInfo unknownAddress = unitInfo(earlier.port(), QString());
            manager.onFoundUdpDevice(&unknownAddress);
        }
        QCOMPARE(manager.devices().size(), 1);
        Device* device = manager.devices().first();
        QVERIFY(device->networkController()->isUnconnected());
        // Before the new announcement, the link holds the group-file default port or the port
        // announced earlier.
        QCOMPARE(device->networkController()->port(),
                 fromGroupFile ? DeviceInfo::DefaultPort : earlier.port());

        DeviceInfo announced = unitInfo(unit.port());
        // Same MAC, new port: the existing device is reused.
        manager.onFoundUdpDevice(&announced);
        QVERIFY(unit.waitForConnected());
        QTRY_VERIFY_WITH_TIMEOUT(device->status().online, zortest::timeout(5000));
        // The earlier listener never got a connection, so the device went to the port announced
        // now.
        QVERIFY(!earlier.isConnected());
        QCOMPARE(device->info().port, unit.port());
        QCOMPARE(device->networkController()->port(), unit.port());
        QCOMPARE(device->networkController()->ipAddress(), SimulatedUnit::address());
    }

    // A unit costs no store until its link first comes up or something reads the store;
    // a demo unit has its store at once.
    void storeBuiltWhenNeeded()
    {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress(QHostAddress::LocalHost), 0));
        const quint16 refusingPort = gone.serverPort();
        // Listening and then closing leaves a port on which nothing listens, so the connection
        // attempt fails.
        gone.close();
        DeviceManager manager;
        DeviceInfo refused = unitInfo(refusingPort);
        refused.mac = QStringLiteral("02:00:00:00:00:12");
        manager.onFoundUdpDevice(&refused);
        Device* unreached = manager.devices().first();
        // Waits for the failed attempt to leave the link unconnected; the device still has no
        // store.
        QTRY_VERIFY_WITH_TIMEOUT(unreached->networkController()->isUnconnected(), zortest::timeout(5000));
        QVERIFY(!unreached->deviceController()->hasSubjectStore());
        // The first reader gets a store with the defaults, the same one every time.
        SubjectStore* built = unreached->subjectStore();
        QVERIFY(built);
        // A fresh store reports its default mode name.
        QCOMPARE(built->modeName(), QStringLiteral("Developer Mode"));
        QVERIFY(unreached->deviceController()->hasSubjectStore());
        QCOMPARE(unreached->subjectStore(), built);
        // The data controller reads the same store as the device.
        QCOMPARE(unreached->dataController()->subjectStore(), built);

        Fixture f;
        QVERIFY(f.start());
        // A name reply that the test later expects to read as Foyer in the store.
        f.unit.setAttributeReply(Uid(27, 0, 0, 0), hexBytes("466f7965 72000000 00000000 00000000"));
        QVERIFY(!f.device->deviceController()->hasSubjectStore());
        QVERIFY(f.connect());
        // Connecting built the store before the replies are checked.
        QVERIFY(f.device->deviceController()->hasSubjectStore());
        QTRY_COMPARE(f.device->subjectStore()->stringValue(QStringLiteral("DeviceName")),
                     QStringLiteral("Foyer"));

        DeviceInfo demo;
        // A demo unit uses one string as MAC, name and ip.
        demo.mac = demo.name = demo.ip = QStringLiteral("DemoOne");
        demo.isDemo = true;
        QVERIFY(manager.addDevice(demo)->deviceController()->hasSubjectStore());
    }

    // Renaming is local; the unit's own setters send to this unit alone.
    void localNameAndSetters()
    {
        Fixture f;
        QVERIFY(f.start());
        QVERIFY(f.connect());
        f.unit.clearReceived();
        QSignalSpy nameChanged(f.device, &Device::deviceNameChanged);

        // setName announces once and sends nothing, so the frame count below includes only the
        // setter's frame.
        f.device->setName(QStringLiteral("Renamed"));
        QCOMPARE(nameChanged.count(), 1);
        QCOMPARE(f.device->info().name, QStringLiteral("Renamed"));

        f.device->setUIntValue(QStringLiteral("Output2Mute"), 1);
        QVERIFY(f.unit.waitForFrames(1));
        // A pause to catch any second frame before counting.
        QTest::qWait(50);
        QCOMPARE(f.unit.frames().size(), 1);
        QCOMPARE(
            f.unit.frames().first().raw.toHex(' '),
            hexBytes("02aa01aa 10000000 0100 0000 00000000 0d010001 01000000 00000000 23011111").toHex(' '));
        // The setter also writes the local store.
        QCOMPARE(f.device->subjectStore()->uIntValue("Output2Mute"), 1u);
    }

    // What tiles and group headers do to a unit: the status changes here first and is
    // announced, then the values go to this unit alone, in this order.
    void operations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("frames");

        // Frames become spaced hex text, the format the received frames are turned into below.
        const auto frame = [](const char* hex) { return QString::fromLatin1(hexBytes(hex).toHex(' ')); };
        QTest::newRow("mute") << "mute" << QStringList{"status online"}
                              << QStringList{frame("02aa01aa 10000000 0100 0000 00000000 0d000001 01000000 "
                                                   "00000000 23011111"),
                                             frame("02aa01aa 10000000 0100 0000 00000000 0d010001 01000000 "
                                                   "00000000 23011111")};
        QTest::newRow("unmute") << "unmute" << QStringList{"status online"}
                                << QStringList{frame("02aa01aa 10000000 0100 0000 00000000 0d000001 00000000 "
                                                     "00000000 23011111"),
                                               frame("02aa01aa 10000000 0100 0000 00000000 0d010001 00000000 "
                                                     "00000000 23011111")};
        // Power-off announces the levels at -80; power-on announces the block as the test left it,
        // with -3 in the last slot.
        QTest::newRow("power off") << "power off" << QStringList{"status online", "levels -80"}
                                   << QStringList{frame("02aa01aa 10000000 0100 0000 00000000 13000002 "
                                                        "01000000 00000000 23011111")};
        QTest::newRow("power on") << "power on" << QStringList{"status online", "levels -3"}
                                  << QStringList{frame("02aa01aa 10000000 0100 0000 00000000 13000002 "
                                                       "00000000 00000000 23011111")};
        // Renaming announces the name before the status.
        QTest::newRow("rename") << "rename" << QStringList{"name Amp 9", "status online"}
                                << QStringList{
                                       frame("02aa01aa 1c000000 0100 0000 00000000 1b000000 "
                                             "416d7020 39000000 00000000 00000000 00000000 23011111")};
    }
    void operations()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, events);
        QFETCH(QStringList, frames);
        Fixture f;
        QVERIFY(f.start());
        QVERIFY(f.connect());
        f.unit.clearReceived();
        DeviceStatus& status = f.device->status();
        // Marks the last slot so the power-on row shows which levels are announced.
        status.levels.levels[15] = -3.0f;
        // Both outputs start opposite to the wanted state, so mute and unmute each change them.
        status.output1Mute = operation == "unmute";
        status.output2Mute = operation == "unmute";
        Events seen(f.device);

        if (operation == "mute" || operation == "unmute")
            f.device->setOutputsMuted(operation == "mute");
        else if (operation.startsWith("power"))
            f.device->setPoweredOff(operation == "power off");
        else
            f.device->rename(QStringLiteral("Amp 9"));

        // Checked straight after the call, before any frame is awaited: the status changes and
        // signals come first.
        QCOMPARE(seen.list, events);
        QCOMPARE(status.output1Mute, operation == "mute");
        QCOMPARE(status.output2Mute, operation == "mute");
        QCOMPARE(status.isPowerOff, operation == "power off");
        QCOMPARE(f.device->info().name, QString(operation == "rename" ? "Amp 9" : "Sim"));
        // Then exactly the listed frames reach the unit, in order.
        QVERIFY(f.unit.waitForFrames(frames.size()));
        QStringList received;
        for (const auto& frame : f.unit.frames())
            received << QString::fromLatin1(frame.raw.toHex(' '));
        QCOMPARE(received, frames);
    }
};

ZOR_TEST_MAIN(TestDevice)
#include "tst_device.moc"
