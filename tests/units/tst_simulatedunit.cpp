#include "SimulatedUnit.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "units/NetworkController.h"
#include "units/UDPReceiver.h"

#include <memory>

// Announces on the discovery port:
ZOR_TEST_USES_DISCOVERY_PORT

// The fixture as later tests use it: a unit that announces itself and is then reached
// at the announced address and port.
class TestSimulatedUnit : public QObject
{
    Q_OBJECT
private slots:
    void announcedUnitIsReachable()
    {
        zortest::SimulatedUnit unit;
        QVERIFY(unit.listen());
        UDPReceiver receiver;
        QSignalSpy found(&receiver, &UDPReceiver::foundDevice);
        receiver.start();

        QVERIFY(unit.announce("Sim", "02:00:00:00:00:01", 2));
        QVERIFY(found.wait(zortest::timeout(5000)));
        std::unique_ptr<DeviceInfo> info(found.at(0).at(0).value<DeviceInfo*>());
        QCOMPARE(info->ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(info->port, unit.port());
        QCOMPARE(info->deviceType, quint16(2));

        NetworkController link(info->ip, info->port);
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        link.connectClient();
        QVERIFY(connected.wait(zortest::timeout(5000)));
        QVERIFY(unit.waitForConnected());
    }
};

ZOR_TEST_MAIN(TestSimulatedUnit)
#include "tst_simulatedunit.moc"
