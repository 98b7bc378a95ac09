#include "ScenarioFixture.h"
#include "SimulatedFirmwareTarget.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "firmware/FirmwareUpgrader.h"
#include "firmware/PacketPacer.h"
#include "protocol/CmdReceiver.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QProgressDialog>
#include <QPushButton>

using zortest::hexBytes;
using zortest::ScenarioFixture;
using zortest::SimulatedFirmwareTarget;
using zortest::SimulatedUnit;

namespace {

// A pause that ends only when the test says so; remembers every interval asked for.
class DrivenPacer : public PacketPacer
{
public:
    void start(int intervalMs) override
    {
        intervals << intervalMs;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // Ends the pause, if one is pending.
    void fire()
    {
        if (!m_active)
            return;
        m_active = false;
        emit due();
    }

    QList<int> intervals;

private:
    bool m_active = false;
};

// The version of the file's name; a unit that runs it reports 2.1.0.
const QVersionNumber kFileVersion(2, 1);

QByteArray firmwareFile(int payloadSize)
{
    QByteArray payload(payloadSize, '\0');
    for (int i = 0; i < payloadSize; ++i)
        payload[i] = char(i * 13 + 1);
    return hexBytes("04 03 02 01  08 07 06 05  0c 0b 0a 09") + payload;
}

// One unit on a simulated unit, connected; an upgrader with a driven pacer and a file
// of three packets loaded.
struct Fixture
{
    Fixture()
        : firmware(unit)
    {
        auto driven = std::make_unique<DrivenPacer>();
        pacer = driven.get();
        upgrader.setPacer(std::move(driven));
    }
    bool start(int payloadSize = 2100)
    {
        if (!unit.listen())
            return false;
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:00:a1");
        info.name = QStringLiteral("Amp");
        info.ip = SimulatedUnit::address();
        info.port = unit.port();
        device = manager.addDevice(info);
        device->networkController()->setHeartbeatInterval(600000);
        device->connectIfUnconnected();
        return unit.waitForConnected() && QTest::qWaitFor([this] { return device->status().online; }, 5000) &&
               upgrader.loadFirmwareBytes(firmwareFile(payloadSize), kFileVersion);
    }
    // Ends the pauses one by one until every packet is out, then waits for the unit to have them.
    bool sendAll()
    {
        for (int i = 0; i <= upgrader.packets().size() && upgrader.isSending(); ++i)
            pacer->fire();
        return !upgrader.isSending() &&
               QTest::qWaitFor([this] { return firmware.packets().size() == upgrader.packets().size(); });
    }

    SimulatedUnit unit;
    SimulatedFirmwareTarget firmware;
    DeviceManager manager;
    Device* device = nullptr;
    FirmwareUpgrader upgrader;
    DrivenPacer* pacer = nullptr;
};

} // namespace

class TestFirmwareUpgrader : public QObject
{
    Q_OBJECT
private slots:
    // Request, ready, three packets each followed by a 100 ms pause, progress 33, 66 and
    // 100, and the unit's success: the whole file reaches the unit.
    void wholeUpdate()
    {
        Fixture f;
        QVERIFY(f.start(2100));
        QSignalSpy progress(&f.upgrader, &FirmwareUpgrader::upgradeFirmwareProgress);
        QSignalSpy suc(&f.upgrader, &FirmwareUpgrader::upgradeSuc);
        QSignalSpy fail(&f.upgrader, &FirmwareUpgrader::upgradeFail);

        f.upgrader.startUpgrade(f.device);
        QTRY_COMPARE(f.firmware.requests().size(), 1);
        QCOMPARE(f.firmware.requests().first(), f.upgrader.request());
        // Ready: the first packet goes at once, then the pause.
        QTRY_COMPARE(f.firmware.packets().size(), 1);
        QCOMPARE(f.pacer->intervals, QList<int>{100});
        QVERIFY(f.pacer->isActive());
        QVERIFY(f.sendAll());

        QCOMPARE(f.pacer->intervals, QList<int>({100, 100, 100}));
        QTRY_COMPARE(suc.size(), 1);
        QCOMPARE(fail.size(), 0);
        QCOMPARE(f.firmware.packets(), f.upgrader.packets());
        QCOMPARE(f.firmware.receivedFirmware(), firmwareFile(2100).mid(12));
        QList<int> values;
        for (const auto& args : progress)
            values << args.at(0).toInt();
        QCOMPARE(values, QList<int>({0, 33, 66, 100}));
        QVERIFY(!f.upgrader.progressDialog()->isVisible());
        QVERIFY(!f.upgrader.isRunning());
    }

    // The run ends on the first of: the unit's failure mid-transfer, the unit going
    // offline before a packet, its link dropping while it is waited for, or cancel.
    // No packet follows the end.
    void runEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("unit reports failure") << "fail"
                                              << "fail";
        QTest::newRow("offline before next packet") << "offline"
                                                    << "fail";
        QTest::newRow("link drops") << "drop"
                                    << "fail";
        QTest::newRow("cancel button") << "cancel"
                                       << "cancelled";
        QTest::newRow("escape") << "escape"
                                << "cancelled";
    }
    void runEnds()
    {
        QFETCH(QString, how);
        QFETCH(QString, outcome);
        Fixture f;
        QVERIFY(f.start(3000));
        QSignalSpy suc(&f.upgrader, &FirmwareUpgrader::upgradeSuc);
        QSignalSpy fail(&f.upgrader, &FirmwareUpgrader::upgradeFail);
        QSignalSpy cancelled(&f.upgrader, &FirmwareUpgrader::upgradeCancelled);
        QSignalSpy progress(&f.upgrader, &FirmwareUpgrader::upgradeFirmwareProgress);
        if (how == QLatin1String("fail"))
            f.firmware.setFailAfterPackets(1);

        f.upgrader.startUpgrade(f.device);
        QTRY_COMPARE(f.firmware.packets().size(), 1);
        if (how != QLatin1String("fail"))
            QVERIFY(f.upgrader.isSending());
        if (how == QLatin1String("offline"))
            f.device->status().online = false;
        else if (how == QLatin1String("drop"))
            f.unit.closeConnection();
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(f.upgrader.progressDialog()->findChild<QPushButton*>(), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(f.upgrader.progressDialog(), Qt::Key_Escape);
        if (how != QLatin1String("offline"))
            QTRY_VERIFY(!f.upgrader.isRunning());
        const int progressBefore = progress.size();
        f.pacer->fire();

        QTRY_COMPARE(fail.size() + cancelled.size(), 1);
        QCOMPARE(fail.size(), outcome == QLatin1String("fail") ? 1 : 0);
        QCOMPARE(cancelled.size(), outcome == QLatin1String("cancelled") ? 1 : 0);
        QCOMPARE(suc.size(), 0);
        QVERIFY(!f.upgrader.isRunning());
        QVERIFY(!f.pacer->isActive());
        QVERIFY(!f.upgrader.progressDialog()->isVisible());
        // Nothing more went out.
        QVERIFY(progress.size() <= progressBefore);
        f.pacer->fire();
        QCOMPARE(progress.size(), progressBefore);
        QCOMPARE(f.firmware.packets().size(), 1);
    }

    // Once every packet is out, a unit that drops its link (it restarts to flash the
    // firmware) has not failed: its result reply counts, or the version it reports when
    // it is back (the file's: success; another: failure). No answer and no return within
    // the result time fail with the text that no result came.
    void afterTheLastPacket_data()
    {
        QTest::addColumn<int>("result");       // control 16 after the last packet; -1: none
        QTest::addColumn<bool>("restart");     // the link drops after the last packet
        QTest::addColumn<QString>("backWith"); // firmware reported when back; empty: stays away
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("failureText");
        const QString noResult = QString::fromLatin1(FirmwareUpgrader::kNoResultText);
        QTest::newRow("back with the file's version") << -1 << true << "2.1.0" << true << "";
        QTest::newRow("back with the old version") << -1 << true << "1.9.3" << false << "";
        QTest::newRow("result, then the restart") << 0 << true << "" << true << "";
        QTest::newRow("failure, then the restart") << 4 << true << "" << false << "";
        QTest::newRow("restarts and stays away") << -1 << true << "" << false << noResult;
        QTest::newRow("online, no result") << -1 << false << "" << false << noResult;
    }
    void afterTheLastPacket()
    {
        QFETCH(int, result);
        QFETCH(bool, restart);
        QFETCH(QString, backWith);
        QFETCH(bool, succeeded);
        QFETCH(QString, failureText);
        Fixture f;
        QVERIFY(f.start(2100));
        f.firmware.setResult(result);
        f.firmware.setRestartAfterLastPacket(
            restart,
            backWith.isEmpty() ? QByteArray() : ScenarioFixture::wholeStateRecord(qPrintable(backWith)));
        const bool timesOut = failureText == QLatin1String(FirmwareUpgrader::kNoResultText);
        f.upgrader.setResultTimeout(timesOut ? 200 : FirmwareUpgrader::kDefaultResultTimeoutMs);
        QSignalSpy suc(&f.upgrader, &FirmwareUpgrader::upgradeSuc);
        QSignalSpy fail(&f.upgrader, &FirmwareUpgrader::upgradeFail);

        f.upgrader.startUpgrade(f.device);
        QTRY_COMPARE(f.firmware.packets().size(), 1);
        QVERIFY(f.sendAll());
        if (restart)
            QTRY_VERIFY(!f.device->status().online);
        if (!backWith.isEmpty()) {
            // Offline, and still waiting: the unit announces itself again and is connected.
            QCoreApplication::sendPostedEvents();
            QVERIFY(f.upgrader.isWaitingForResult());
            QCOMPARE(suc.size() + fail.size(), 0);
            f.device->connectIfUnconnected();
        }
        QTRY_COMPARE_WITH_TIMEOUT(suc.size() + fail.size(), 1, zortest::timeout(5000));
        QCOMPARE(suc.size(), succeeded ? 1 : 0);
        QCOMPARE(f.upgrader.failureText(), failureText);
        QVERIFY(!f.upgrader.isRunning());
        QCOMPARE(f.firmware.packets().size(), 3);
        // Whatever comes later ends nothing more.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(suc.size() + fail.size(), 1);
    }

    // Replies the unit repeats or sends out of turn: a second ready sends nothing more, a
    // second result reports nothing more, a result before ready ends the run at once.
    void repeatedReplies_data()
    {
        QTest::addColumn<QByteArray>("replies"); // control frames fed to the receiver
        QTest::addColumn<int>("packets");
        QTest::addColumn<int>("succeeded");
        QTest::addColumn<int>("failed");
        const QByteArray ready = SimulatedUnit::controlFrame(10, QByteArray());
        const QByteArray ok = SimulatedUnit::controlFrame(16, hexBytes("00000000"));
        const QByteArray bad = SimulatedUnit::controlFrame(16, hexBytes("05000000"));
        QTest::newRow("ready twice") << ready + ready << 1 << 0 << 0;
        QTest::newRow("success twice") << ready + ok + ok << 1 << 1 << 0;
        QTest::newRow("success then failure") << ready + ok + bad << 1 << 1 << 0;
        QTest::newRow("failure twice") << ready + bad + bad << 1 << 0 << 1;
        QTest::newRow("result before ready") << ok + ready << 0 << 1 << 0;
    }
    void repeatedReplies()
    {
        QFETCH(QByteArray, replies);
        QFETCH(int, packets);
        QFETCH(int, succeeded);
        QFETCH(int, failed);
        Fixture f;
        QVERIFY(f.start());
        f.firmware.setAnswerReady(false);
        QSignalSpy suc(&f.upgrader, &FirmwareUpgrader::upgradeSuc);
        QSignalSpy fail(&f.upgrader, &FirmwareUpgrader::upgradeFail);
        QSignalSpy progress(&f.upgrader, &FirmwareUpgrader::upgradeFirmwareProgress);
        f.upgrader.startUpgrade(f.device);
        QTRY_COMPARE(f.firmware.requests().size(), 1);

        f.device->cmdReceiver()->receiveData(replies);
        QTRY_COMPARE(progress.size(), 1 + packets);
        QTRY_COMPARE(suc.size() + fail.size(), succeeded + failed);
        // Whatever was still queued has been handled.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(suc.size(), succeeded);
        QCOMPARE(fail.size(), failed);
        QCOMPARE(progress.size(), 1 + packets);
    }

    // Starting a second run for the same unit while the first waits: one request each,
    // one packet loop after ready.
    void restartKeepsOneConnection()
    {
        Fixture f;
        QVERIFY(f.start());
        f.firmware.setAnswerReady(false);
        QSignalSpy progress(&f.upgrader, &FirmwareUpgrader::upgradeFirmwareProgress);
        f.upgrader.startUpgrade(f.device);
        f.upgrader.startUpgrade(f.device);
        QTRY_COMPARE(f.firmware.requests().size(), 2);
        f.unit.sendControl(10, QByteArray());
        QTRY_COMPARE(f.firmware.packets().size(), 1);
        QCOMPARE(progress.size(), 3); // 0, 0, 33
        QCOMPARE(f.pacer->intervals.size(), 1);
    }

    // An offline unit fails at once; nothing is sent.
    void offlineUnitFails()
    {
        Fixture f;
        QVERIFY(f.start());
        f.device->status().online = false;
        QSignalSpy fail(&f.upgrader, &FirmwareUpgrader::upgradeFail);
        f.upgrader.startUpgrade(f.device);
        QCOMPARE(fail.size(), 1);
        QVERIFY(!f.upgrader.isRunning());
    }

    // The real timer: packets go out with the set pause between them while the event loop runs.
    void timerPacesPackets()
    {
        SimulatedUnit unit;
        SimulatedFirmwareTarget firmware(unit);
        QVERIFY(unit.listen());
        DeviceManager manager;
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:00:a2");
        info.ip = SimulatedUnit::address();
        info.port = unit.port();
        Device* device = manager.addDevice(info);
        device->networkController()->setHeartbeatInterval(600000);
        device->connectIfUnconnected();
        QVERIFY(unit.waitForConnected());
        QTRY_VERIFY(device->status().online);

        FirmwareUpgrader upgrader;
        upgrader.setPacketInterval(40);
        QVERIFY(upgrader.loadFirmwareBytes(firmwareFile(3000)));
        QElapsedTimer clock;
        QList<qint64> times;
        // Each packet's send, seen on this side (the loopback adds its own jitter).
        connect(&upgrader, &FirmwareUpgrader::upgradeFirmwareProgress, this, [&](int progress) {
            if (progress > 0)
                times << clock.elapsed();
        });
        QSignalSpy suc(&upgrader, &FirmwareUpgrader::upgradeSuc);
        clock.start();
        upgrader.startUpgrade(device);
        QVERIFY(suc.wait(5000));
        QCOMPARE(times.size(), 3);
        for (int i = 1; i < times.size(); ++i)
            QVERIFY2(times.at(i) - times.at(i - 1) >= 35,
                     qPrintable(QString::number(times.at(i) - times.at(i - 1))));
    }
};

ZOR_TEST_MAIN(TestFirmwareUpgrader)
#include "tst_firmwareupgrader.moc"
