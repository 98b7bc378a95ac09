#include "SimulatedUnit.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "UnitAnnouncement.h"
#include "UnitRequests.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

using zortest::hexBytes;
using zortest::SimulatedUnit;

// Announces on the discovery port and binds it:
ZOR_TEST_USES_DISCOVERY_PORT

// From an announcement to a connected unit with its status, and back.
class TestUnitDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void announcedUnitLifecycle()
    {
        SimulatedUnit unit;
        SimulatedUnit elsewhere;
        QVERIFY(unit.listen());
        QVERIFY(elsewhere.listen());
        unit.setAttributeReply(Uid(13, 0, 0, 1), hexBytes("01000000")); // Output1Mute
        unit.setAttributeReply(Uid(19, 0, 0, 1), hexBytes("01000000")); // LockUnit
        unit.setAttributeReply(Uid(27, 0, 0, 0),
                               hexBytes("466f7965 72000000 00000000 00000000")); // DeviceName
        QSignalSpy connections(&unit, &SimulatedUnit::clientConnected);

        DeviceManager manager;
        QSignalSpy added(&manager, &DeviceManager::deviceAdded);
        QSignalSpy nameChanged(&manager, &DeviceManager::deviceNameChanged);
        QStringList events;
        connect(&manager, &DeviceManager::deviceStatusChanged, this, [&events](Device* d) {
            events << QStringLiteral("status %1").arg(d->status().online ? "online" : "offline");
        });
        connect(&manager, &DeviceManager::deviceGainLevelsChanged, this, [&events](Device* d) {
            events << QStringLiteral("levels %1").arg(d->status().levels.levels[0]);
        });
        manager.start();

        // The first announcement makes one unit and connects it.
        QVERIFY(unit.announce("Sim", "02:00:00:00:00:31"));
        QVERIFY(added.wait(zortest::timeout(5000)));
        QCOMPARE(added.count(), 1);
        Device* device = added.at(0).at(0).value<Device*>();
        QCOMPARE(device->info().mac, QStringLiteral("02:00:00:00:00:31"));
        QCOMPARE(device->info().port, unit.port());
        QVERIFY(unit.waitForConnected());
        QVERIFY(unit.waitForFrames(12));

        // Twelve requests in their order, before any heartbeat.
        const QList<QByteArray> expected = zortest::connectionRequests();
        QCOMPARE(unit.frames().at(0).raw.toHex(' '),
                 hexBytes("02aa01aa 0c000000 0200 0000 00000000 19000000 00000000 23011111").toHex(' '));
        QCOMPARE(unit.frames().at(1).raw.toHex(' '),
                 hexBytes("02aa01aa 0c000000 0300 0000 00000000 1200 0000 12000000 23011111").toHex(' '));
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(unit.frames().at(i).raw.toHex(' '), expected.at(i).toHex(' '));

        // The replies reach the status.
        QTRY_COMPARE(device->info().name, QStringLiteral("Foyer"));
        QTRY_VERIFY(device->status().output1Mute && device->status().locked);
        QVERIFY(device->status().online);
        QCOMPARE(nameChanged.count(), 1);

        // The unit goes away: rest levels, then offline; nothing reconnects by itself.
        events.clear();
        unit.closeConnection();
        QTRY_COMPARE(events, QStringList({"levels -64", "status offline"}));
        QTest::qWait(2500);
        QCOMPARE(connections.count(), 1);
        QVERIFY(device->status().output1Mute);

        // The next announcement names another port: the unit is reached on that one.
        QVERIFY(zortest::sendToDiscoveryPort(
            zortest::announcementFrame("Sim", "02:00:00:00:00:31", "127.0.0.1", elsewhere.port())));
        QVERIFY(elsewhere.waitForConnected());
        QVERIFY(elsewhere.waitForFrames(12));
        QCOMPARE(elsewhere.frames().first().raw, expected.first());
        QCOMPARE(connections.count(), 1);
        QVERIFY(!unit.isConnected());
        // Only this unit's MAC counts: other programs on this machine may announce too.
        int addedHere = 0;
        for (const QList<QVariant>& args : added)
            addedHere += args.at(0).value<Device*>()->info().mac == QStringLiteral("02:00:00:00:00:31");
        QCOMPARE(addedHere, 1);
        QCOMPARE(manager.findDevice(QStringLiteral("02:00:00:00:00:31")), device);
        QCOMPARE(device->info().port, elsewhere.port());
        QCOMPARE(device->networkController()->port(), elsewhere.port());
        QTRY_VERIFY(device->status().online);
    }
};

ZOR_TEST_MAIN(TestUnitDiscovery)
#include "tst_unitdiscovery.moc"
