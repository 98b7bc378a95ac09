/*
 * Tests DeviceManager: its shared instance, adding units keyed by their exact MAC text, filtering
 * out demo units, and re-emitting each unit's signals with the unit. It also tests
 * onFoundUdpDevice, which updates known units from announcements and connects new ones to a
 * SimulatedUnit on the loopback address. New units from announcements are bounded by setUnitLimits
 * (list size, rate per second and burst). Each refusal writes a log line that MessageLog captures,
 * and the tests match the start of that line.
 */
#include "MessageLog.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "units/Device.h"
#include "units/DeviceController.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

using zortest::MessageLog;
using zortest::SimulatedUnit;

namespace {

// Sets only mac, name and the demo flag; ip, port and the other fields keep DeviceInfo's defaults.
DeviceInfo record(const char* mac, const char* name, bool demo = false)
{
    DeviceInfo info;
    info.mac = QString::fromLatin1(mac);
    info.name = QString::fromLatin1(name);
    info.isDemo = demo;
    return info;
}

// Keeps the list's order, so comparing results also checks the order in which units were added.
QStringList macs(const QList<Device*>& devices)
{
    QStringList out;
    for (const Device* device : devices)
        out << device->info().mac;
    return out;
}

} // namespace

class TestDeviceManager : public QObject
{
    Q_OBJECT
private slots:
    void singleton()
    {
        QVERIFY(DeviceManager::instance());
        QCOMPARE(DeviceManager::instance(), DeviceManager::instance());
        // The tests below build their own managers, so the shared one is still empty here.
        QVERIFY(DeviceManager::instance()->devices().isEmpty());
    }

    // New MAC texts (compared exactly) make new units; a known one comes back unchanged.
    void addDevice()
    {
        DeviceManager manager;
        QSignalSpy added(&manager, &DeviceManager::deviceAdded);

        Device* a = manager.addDevice(record("aa:bb:cc:00:00:01", "A"));
        // Differs from the first MAC only in letter case, yet gets a unit of its own.
        Device* upper = manager.addDevice(record("AA:BB:CC:00:00:01", "Upper"));
        QVERIFY(a != upper);
        QCOMPARE(added.count(), 2);
        // The first argument of deviceAdded is the new Device pointer.
        QCOMPARE(added.at(0).at(0).value<Device*>(), a);

        DeviceInfo changed = record("aa:bb:cc:00:00:01", "Changed");
        changed.ip = QStringLiteral("127.0.0.1");
        changed.port = 1234;
        // A known MAC returns the existing unit and drops the new info: name stays "A" and port
        // stays the default instead of 1234, with no second deviceAdded.
        QCOMPARE(manager.addDevice(changed), a);
        QCOMPARE(added.count(), 2);
        QCOMPARE(a->info().name, QStringLiteral("A"));
        QCOMPARE(a->info().port, DeviceInfo::DefaultPort);
        QCOMPARE(manager.findDevice("aa:bb:cc:00:00:01"), a);
        QCOMPARE(manager.findDevice("AA:BB:CC:00:00:01"), upper);
        QCOMPARE(manager.findDevice("aa:bb:cc:00:00:02"), nullptr);
        // Added units start no connection.
        QVERIFY(a->networkController()->isUnconnected());

        // A new unit's status.
        const DeviceStatus& s = a->status();
        QVERIFY(!s.online);
        QVERIFY(!s.output1Mute && !s.output2Mute && !s.isPowerOff);
        QCOMPARE(s.userAccessRights, 0xFFFFFFFFu);
        // The OR is zero only if both admin and locked rights are zero.
        QCOMPARE(s.adminAccessRights | s.lockedAccessRights, 0u);
        for (float level : s.levels.levels)
            QCOMPARE(level, -80.0f);
    }

    void realDevices()
    {
        DeviceManager manager;
        manager.addDevice(record("m1", "Demo 1", true));
        manager.addDevice(record("m2", "Real 1"));
        manager.addDevice(record("m3", "Demo 2", true));
        manager.addDevice(record("m4", "Real 2"));

        // devices() keeps adding order and includes demo units; realDevices() and
        // realDeviceInfos() keep only those with isDemo false, in the same order.
        QCOMPARE(macs(manager.devices()), QStringList({"m1", "m2", "m3", "m4"}));
        QCOMPARE(macs(manager.realDevices()), QStringList({"m2", "m4"}));
        const QList<DeviceInfo> infos = manager.realDeviceInfos();
        QCOMPARE(infos.size(), 2);
        QCOMPARE(infos.at(0).name, QStringLiteral("Real 1"));
        QCOMPARE(infos.at(1).name, QStringLiteral("Real 2"));
    }

    // The manager passes on each unit's signals with the unit.
    void reEmitsUnitSignals()
    {
        DeviceManager manager;
        Device* device = manager.addDevice(record("m1", "One"));
        QSignalSpy status(&manager, &DeviceManager::deviceStatusChanged);
        QSignalSpy levels(&manager, &DeviceManager::deviceGainLevelsChanged);
        QSignalSpy name(&manager, &DeviceManager::deviceNameChanged);

        device->onOutput1MuteChanged(true);
        device->setName(QStringLiteral("Two"));
        DeviceGainLevels block;
        block.levels[0] = -3.0f;
        device->onLevelsReceived(&block);

        // Only the mute change raises deviceStatusChanged; the rename and the new levels each
        // raise only their own signal.
        QCOMPARE(status.count(), 1);
        QCOMPARE(status.at(0).at(0).value<Device*>(), device);
        QVERIFY(device->status().output1Mute);
        QCOMPARE(name.count(), 1);
        QCOMPARE(levels.count(), 1);
        QCOMPARE(device->status().levels.levels[0], -3.0f);
    }

    // An announcement of a known unit copies every field and signals a status change; a
    // connected link is left alone.
    void knownUnitAnnouncement()
    {
        SimulatedUnit unit;
        QVERIFY(unit.listen());
        DeviceManager manager;
        QSignalSpy connections(&unit, &SimulatedUnit::clientConnected);
        DeviceInfo first = record("02:00:00:00:00:21", "Before");
        first.ip = SimulatedUnit::address();
        first.port = unit.port();
        first.isDemo = true;
        // An unknown MAC both adds a unit and starts a connection to the given ip and port.
        manager.onFoundUdpDevice(&first);
        QCOMPARE(manager.devices().size(), 1);
        Device* device = manager.devices().first();
        QVERIFY(unit.waitForConnected());
        // online is set only once the connection is up, so it is polled.
        QTRY_VERIFY(device->status().online);

        QSignalSpy added(&manager, &DeviceManager::deviceAdded);
        QSignalSpy status(&manager, &DeviceManager::deviceStatusChanged);
        QSignalSpy name(&manager, &DeviceManager::deviceNameChanged);
        DeviceInfo second = first;
        second.name = QStringLiteral("After");
        second.port = 4321;
        second.deviceType = 2;
        second.mode = false;
        // Every field differs from the first announcement, isDemo included, to show each one is
        // copied.
        second.isDemo = false;
        manager.onFoundUdpDevice(&second);

        QCOMPARE(added.count(), 0);
        QCOMPARE(status.count(), 1);
        // A name changed by an announcement raises no deviceNameChanged, only one status change.
        QCOMPARE(name.count(), 0);
        QCOMPARE(device->info().name, QStringLiteral("After"));
        QCOMPARE(device->info().port, quint16(4321));
        QCOMPARE(device->info().deviceType, quint16(2));
        QVERIFY(!device->info().mode);
        QVERIFY(!device->info().isDemo);
        QTest::qWait(200);
        QCOMPARE(connections.count(), 1);
        // After 200 ms there is still one connection, and the link keeps the old port although the
        // info now says 4321.
        QCOMPARE(device->networkController()->port(), unit.port());
    }

    // Units made from announcements are bounded in number and in rate (a burst at once,
    // then the rate); an announcement without a MAC address makes none. Known units are
    // always updated.
    void announcementBounds_data()
    {
        QTest::addColumn<int>("maxUnits");
        QTest::addColumn<int>("perSecond");
        QTest::addColumn<int>("burst");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("logLine"); // the start of the line a refusal writes

        const QStringList five = {"02:00:00:00:01:01", "02:00:00:00:01:02", "02:00:00:00:01:03",
                                  "02:00:00:00:01:04", "02:00:00:00:01:05"};
        QTest::newRow("within the bounds") << 10 << 10 << 10 << five << five << QString();
        // With room for 3 units, the fourth announcement is refused and its log line names the
        // limit and that MAC.
        QTest::newRow("list full") << 3 << 10 << 10 << five << QStringList(five.mid(0, 3))
                                   << "DeviceManager::onFoundUdpDevice(): the unit list is full (3 units), "
                                      "new unit 02:00:00:00:01:04 ";
        QTest::newRow("too many a second")
            << 10 << 2 << 2 << five << QStringList(five.mid(0, 2))
            << "DeviceManager::onFoundUdpDevice(): more than 2 new units this second, new unit "
               "02:00:00:00:01:03 ";
        // A burst of 3 lets the first three in at once; the rate of 1 refuses the fourth within
        // the same second.
        QTest::newRow("a burst, then the rate")
            << 10 << 1 << 3 << five << QStringList(five.mid(0, 3))
            << "DeviceManager::onFoundUdpDevice(): more than 1 new units this second, new unit "
               "02:00:00:00:01:04 ";
        // Empty MACs add nothing and are logged with the sender's address; the one real MAC is
        // still added.
        QTest::newRow("no MAC address")
            << 10 << 10 << 10 << QStringList{"", "02:00:00:00:01:01", ""} << QStringList{"02:00:00:00:01:01"}
            << "DeviceManager::onFoundUdpDevice(): announcement from 127.0.0.1 "
               "without a MAC address ignored";
    }
    void announcementBounds()
    {
        QFETCH(int, maxUnits);
        QFETCH(int, perSecond);
        QFETCH(int, burst);
        QFETCH(QStringList, announced);
        QFETCH(QStringList, expected);
        QFETCH(QString, logLine);

        DeviceManager manager;
        // Arguments are the list size, new units per second and burst.
        manager.setUnitLimits(maxUnits, perSecond, burst);
        MessageLog log(MessageLog::Quiet);
        for (const QString& mac : announced) {
            DeviceInfo info = record(qPrintable(mac), "Flood");
            info.ip = SimulatedUnit::address();
            info.port = 1;
            manager.onFoundUdpDevice(&info);
        }
        QCOMPARE(macs(manager.devices()), expected);
        if (!logLine.isEmpty())
            QVERIFY2(log.anyLineStartsWith(logLine), qPrintable(log.lines().join('\n')));

        // A known unit is still updated when no new one is let in.
        DeviceInfo again = record(qPrintable(expected.first()), "Renamed");
        again.ip = SimulatedUnit::address();
        again.port = 1;
        manager.onFoundUdpDevice(&again);
        QCOMPARE(manager.devices().first()->info().name, QStringLiteral("Renamed"));
    }

    // A unit turned away for the rate is let in by an announcement in a later second.
    void rateRefusalIsNotFinal()
    {
        DeviceManager manager;
        // With only two bounds given, the second announcement below is refused at once, so this
        // call admits just one new unit immediately.
        manager.setUnitLimits(10, 1);
        MessageLog log(MessageLog::Quiet);
        DeviceInfo first = record("02:00:00:00:02:01", "First");
        DeviceInfo second = record("02:00:00:00:02:02", "Second");
        first.ip = second.ip = SimulatedUnit::address();
        first.port = second.port = 1;
        manager.onFoundUdpDevice(&first);
        manager.onFoundUdpDevice(&second);
        QCOMPARE(manager.devices().size(), 1);
        // The comma operator re-sends the announcement on each retry until the count reaches 2,
        // for up to 3 s.
        QTRY_VERIFY_WITH_TIMEOUT((manager.onFoundUdpDevice(&second), manager.devices().size() == 2), 3000);
        // The late unit is appended after the first one.
        QCOMPARE(manager.devices().at(1)->info().mac, QStringLiteral("02:00:00:00:02:02"));
    }

    // With the program's own bounds a whole installation is taken at once, up to the
    // full list; units never reached hold no store.
    void wholeInstallationAtOnce()
    {
        DeviceManager manager;
        MessageLog log(MessageLog::Quiet);
        // The <= runs MaxUnits + 1 announcements, so the last one must be refused.
        for (int i = 0; i <= DeviceManager::MaxUnits; ++i) {
            // The index is split into its high and low byte in hex; for example, i = 1024 gives 04
            // and 00, so the MAC is 02:00:00:01:04:00, the one named in the expected log line.
            DeviceInfo info = record(qPrintable(QStringLiteral("02:00:00:01:%1:%2")
                                                    .arg(i >> 8, 2, 16, QLatin1Char('0'))
                                                    .arg(i & 0xFF, 2, 16, QLatin1Char('0'))),
                                     "Installation");
            info.ip = QStringLiteral("not an address"); // never connects
            manager.onFoundUdpDevice(&info);
        }
        // The list holds exactly MaxUnits units; the expected log line below puts that at 1024.
        QCOMPARE(manager.devices().size(), DeviceManager::MaxUnits);
        QVERIFY2(log.anyLineStartsWith(QStringLiteral("DeviceManager::onFoundUdpDevice(): the unit list is "
                                                      "full (1024 units), new unit 02:00:00:01:04:00 ")),
                 qPrintable(log.matching(QStringLiteral("DeviceManager::onFoundUdpDevice():")).join('\n')));
        // The program's default bounds produce no rate refusal for the whole installation.
        QVERIFY(!log.anyLineStartsWith(QStringLiteral("DeviceManager::onFoundUdpDevice(): more than ")));
        for (const Device* device : manager.devices())
            QVERIFY(!device->deviceController()->hasSubjectStore());
    }
};

ZOR_TEST_MAIN(TestDeviceManager)
#include "tst_devicemanager.moc"
