#include "ConnectedLink.h"
#include "MessageLog.h"
#include "SimulatedUnit.h"
#include "StallProbe.h"
#include "StalledUnit.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "protocol/CmdReceiver.h"
#include "protocol/CmdSender.h"
#include "protocol/CtrlCmd.h"
#include "units/NetworkController.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

using zortest::hexBytes;
using zortest::MessageLog;
using zortest::SimulatedUnit;

namespace {

const QByteArray kHeartbeat = hexBytes("02aa01aa 0c000000 0300 0000 00000000 0100 0000 01000000 23011111");

// One interface holding the given address; no interface at all for an empty address
// (the list could not be read).
CheckNetworkInterfaceTimer::InterfaceSource oneInterface(const char* address, bool up, bool running)
{
    const QHostAddress host{QString::fromLatin1(address)};
    return [host, up, running]() {
        if (host.isNull())
            return QList<NetworkInterfaceState>();
        NetworkInterfaceState state;
        state.addresses << QHostAddress(QStringLiteral("10.9.8.7")) << host;
        state.isUp = up;
        state.isRunning = running;
        return QList<NetworkInterfaceState>{state};
    };
}

// Attribute frames on the channel whose values count from 0 (4 bytes, little-endian).
QByteArray countingBurst(quint8 channel, quint32 frames)
{
    QByteArray burst;
    for (quint32 n = 0; n < frames; ++n) {
        char value[4];
        qToLittleEndian(n, value);
        burst += SimulatedUnit::attributeFrame(Uid(7, channel, 0, 0), QByteArray(value, 4));
    }
    return burst;
}

// CPU time this thread has used, in milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// An event loop run for a while, as a dialog opened by a handler runs one; notes the
// thread's CPU time over it.
struct HandlerLoop
{
    bool running = false;
    bool done = false;
    double cpuMs = 0;
    qint64 wallMs = 0;

    void run(int ms)
    {
        running = true;
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = threadCpuMs();
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        cpuMs = threadCpuMs() - cpuBefore;
        wallMs = wall.elapsed();
        running = false;
        done = true;
    }
    QString summary() const { return QStringLiteral("%1 ms CPU in %2 ms").arg(cpuMs).arg(wallMs); }
};

// Hardware configuration reply payload: name "Amp1", the rest zero.
QByteArray hardwarePayload()
{
    return hexBytes("416d7031") + QByteArray(132, '\0');
}

using Connected = zortest::ConnectedLink;

// One frame handled on each link, so that the links read through the poller from now on;
// then they stay quiet for a while, long enough for the poller to wait on its notifier.
bool readOnceThenQuiet(const std::vector<Connected*>& links)
{
    int seen = 0;
    std::vector<QMetaObject::Connection> connections;
    for (Connected* c : links) {
        connections.push_back(QObject::connect(c->link->cmdReceiver(), &CmdReceiver::gotAttributeData,
                                               [&seen](Uid, uint8_t*, int) { ++seen; }));
        c->unit.sendBytes(SimulatedUnit::attributeFrame(Uid(7, 0, 0, 0), QByteArray(4, '\0')));
    }
    const bool ok = QTest::qWaitFor([&]() { return seen == int(links.size()); }, zortest::timeout(5000));
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    QTest::qWait(4 * LinkPoller::BusyPaceMs);
    return ok;
}

} // namespace

class TestNetworkController : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        NetworkController link(QStringLiteral("127.0.0.1"), 50168);
        QCOMPARE(link.heartbeatInterval(), 2000);
        QCOMPARE(link.receiveTimeout(), 10000);
        QCOMPARE(link.writeTimeout(), 30000);
        QCOMPARE(link.interfaceCheckInterval(), 2000);
        QCOMPARE(link.port(), quint16(50168));
        QVERIFY(link.isUnconnected());
        QVERIFY(!link.isHeartbeatActive());
        QVERIFY(!link.isReceiveTimeoutActive());
        QVERIFY(!link.isInterfaceCheckRunning());
        QVERIFY(link.cmdSender());
        QVERIFY(link.cmdReceiver());
        // A link that never connects builds no timers.
        QVERIFY(link.findChildren<QTimer*>().isEmpty());

        Connected c;
        QVERIFY(c.start());
        int precise = 0;
        int receiveTimeouts = 0;
        const QList<QTimer*> timers = c.link->findChildren<QTimer*>();
        for (QTimer* timer : timers) {
            if (timer->timerType() == Qt::PreciseTimer)
                ++precise;
            else if (timer->interval() == 10000 && !timer->isSingleShot())
                ++receiveTimeouts;
        }
        QCOMPARE(precise, 1);
        QCOMPARE(receiveTimeouts, 1);
    }

    void heartbeatWhileConnected()
    {
        Connected c;
        QVERIFY(c.start(100));
        QVERIFY(c.link->isHeartbeatActive());
        QVERIFY(c.link->isReceiveTimeoutActive());
        QVERIFY(c.link->isInterfaceCheckRunning());
        QVERIFY(c.unit.waitForFrames(3, 3000));
        for (const zortest::SimulatedFrame& frame : c.unit.frames())
            QCOMPARE(frame.raw.toHex(' '), kHeartbeat.toHex(' '));

        QSignalSpy disconnected(c.link.get(), &NetworkController::deviceDisconnected);
        c.link->disconnectClient();
        QVERIFY(disconnected.count() == 1 || disconnected.wait(zortest::timeout(5000)));
        QVERIFY(!c.link->isHeartbeatActive());
        QVERIFY(!c.link->isReceiveTimeoutActive());
        QTRY_VERIFY(!c.link->isInterfaceCheckRunning());
        QVERIFY(c.unit.waitForDisconnected());
        c.unit.clearReceived();
        QTest::qWait(350);
        QVERIFY(c.unit.frames().isEmpty());
    }

    // The specified interval, measured: two heartbeats about 2000 ms apart.
    void heartbeatSpacingAtDefault()
    {
        Connected c;
        QVERIFY(c.unit.listen());
        c.link.reset(new NetworkController(SimulatedUnit::address(), c.unit.port()));
        QElapsedTimer clock;
        QList<qint64> arrivals;
        connect(&c.unit, &SimulatedUnit::frameReceived, this, [&](const zortest::SimulatedFrame& frame) {
            if (frame.raw == kHeartbeat)
                arrivals << clock.elapsed();
        });
        QSignalSpy connected(c.link.get(), &NetworkController::deviceConnected);
        c.link->connectClient();
        QVERIFY(connected.wait(zortest::timeout(5000)));
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(arrivals.size(), 2, zortest::timeout(6000));
        QVERIFY2(qAbs(arrivals.at(0) - 2000) < 300, qPrintable(QString::number(arrivals.at(0))));
        QVERIFY2(qAbs(arrivals.at(1) - arrivals.at(0) - 2000) < 300,
                 qPrintable(QString::number(arrivals.at(1) - arrivals.at(0))));
    }

    void connectOnlyFromUnconnected()
    {
        SimulatedUnit unit;
        QVERIFY(unit.listen());
        NetworkController link(SimulatedUnit::address(), unit.port());
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        MessageLog log;
        link.connectClient();
        link.connectClient(); // connecting
        QVERIFY(connected.wait(zortest::timeout(5000)));
        link.connectClient(); // connected
        QCOMPARE(log.lines(),
                 (QStringList{
                     "NetworkController::connectToHost()",
                     QStringLiteral("QTcpSocket::connectToHost 127.0.0.1:%1").arg(unit.port()),
                     "NetworkController::connectToHost()",
                     QStringLiteral("NetworkController::onDeviceConnected() 127.0.0.1:%1").arg(unit.port()),
                     "NetworkController::connectToHost()",
                 }));
        QCOMPARE(connected.count(), 1);
        QTest::qWait(100);
        QCOMPARE(connected.count(), 1);
    }

    void notAnAddress()
    {
        NetworkController link(QStringLiteral("unit.local"), 50168);
        MessageLog log;
        link.connectClient();
        QVERIFY(log.lines().contains(QStringLiteral("Not a QHostAddress: unit.local:50168")));
        QVERIFY(link.isUnconnected());

        // A new address is used by the next attempt.
        SimulatedUnit unit;
        QVERIFY(unit.listen());
        NetworkController other(QStringLiteral("unit.local"), unit.port());
        other.setIpAddress(SimulatedUnit::address());
        QSignalSpy connected(&other, &NetworkController::deviceConnected);
        other.connectClient();
        QVERIFY(connected.wait(zortest::timeout(5000)));
    }

    void connectionRefused()
    {
        quint16 port = 0;
        {
            QTcpServer server;
            QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
            port = server.serverPort();
        }
        NetworkController link(SimulatedUnit::address(), port);
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        MessageLog log;
        link.connectClient();
        QTRY_VERIFY(
            log.anyLineStartsWith(QStringLiteral("RemoteController::displayError(ConnectionRefusedError) "
                                                 "SocketState: ")));
        QVERIFY(log.lines().contains(QStringLiteral("RemoteController::disconnectClient()")));
        QTRY_VERIFY(link.isUnconnected());
        QCOMPARE(connected.count(), 0);
    }

    // A send on an unconnected link is dropped; the time-out fires later and leaves the
    // link unconnected.
    void sendWhileUnconnectedTimesOut()
    {
        NetworkController link(SimulatedUnit::address(), 1);
        link.setReceiveTimeout(200);
        MessageLog log;
        link.cmdSender()->sendHeartBeatCommand();
        QCOMPARE(log.lines(), QStringList{"Not ConnectedState"});
        QVERIFY(link.isReceiveTimeoutActive());
        QTRY_VERIFY_WITH_TIMEOUT(
            log.lines().contains(QStringLiteral("NetworkController::onDataReceivedTimeout()")),
            zortest::timeout(2000));
        QCOMPARE(log.lines(), (QStringList{"Not ConnectedState", "NetworkController::onDataReceivedTimeout()",
                                           "RemoteController::disconnectClient()"}));
        QVERIFY(!link.isReceiveTimeoutActive());
        QVERIFY(link.isUnconnected());
    }

    // Every send restarts the time-out: it fires once, a whole period after the last send.
    void timeOutRunsFromTheLastSend()
    {
        NetworkController link(SimulatedUnit::address(), 1);
        link.setReceiveTimeout(300);
        MessageLog log;
        QElapsedTimer sinceLastSend;
        link.cmdSender()->sendHeartBeatCommand();
        QTimer::singleShot(200, &link, [&] {
            link.cmdSender()->sendHeartBeatCommand();
            sinceLastSend.start();
        });
        QTRY_VERIFY_WITH_TIMEOUT(
            log.lines().contains(QStringLiteral("NetworkController::onDataReceivedTimeout()")), 3000);
        QVERIFY(sinceLastSend.isValid());
        QVERIFY2(sinceLastSend.elapsed() >= 295, qPrintable(QString::number(sinceLastSend.elapsed())));
        QVERIFY(!link.isReceiveTimeoutActive());
        // Nothing more was sent, so it does not fire again.
        QTest::qWait(500);
        QCOMPARE(log.lines().count(QStringLiteral("NetworkController::onDataReceivedTimeout()")), 1);
    }

    // The heartbeat keeps restarting the time-out: a silent unit is not dropped by it.
    void silentUnitKeepsTheLink()
    {
        SimulatedUnit unit;
        QVERIFY(unit.listen());
        unit.setSilent(true);
        NetworkController link(SimulatedUnit::address(), unit.port());
        link.setHeartbeatInterval(50);
        link.setReceiveTimeout(300);
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        QSignalSpy disconnected(&link, &NetworkController::deviceDisconnected);
        MessageLog log;
        link.connectClient();
        QVERIFY(connected.wait(zortest::timeout(5000)));
        QTest::qWait(1000);
        QCOMPARE(disconnected.count(), 0);
        QVERIFY(!log.lines().contains(QStringLiteral("NetworkController::onDataReceivedTimeout()")));
        QCOMPARE(link.socketState(), QAbstractSocket::ConnectedState);
    }

    void remoteCloseDisconnects()
    {
        Connected c;
        QVERIFY(c.start(100));
        QSignalSpy disconnected(c.link.get(), &NetworkController::deviceDisconnected);
        MessageLog log;
        c.unit.closeConnection();
        QVERIFY(disconnected.wait(zortest::timeout(5000)));
        QVERIFY(log.anyLineStartsWith(
            QStringLiteral("RemoteController::displayError(RemoteHostClosedError) SocketState: ")));
        QVERIFY(log.lines().contains(
            QStringLiteral("NetworkController::onDeviceDisconnected() 127.0.0.1:%1").arg(c.unit.port())));
        QVERIFY(!c.link->isHeartbeatActive());
        QVERIFY(!c.link->isReceiveTimeoutActive());
        QTRY_VERIFY(!c.link->isInterfaceCheckRunning());
        QTRY_VERIFY(c.link->isUnconnected());

        // No reconnection of its own.
        QTest::qWait(300);
        QVERIFY(!c.unit.isConnected());
        QCOMPARE(disconnected.count(), 1);
    }

    void interfaceCheck_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("dropped");

        QTest::newRow("up and running") << "127.0.0.1" << true << true << false;
        QTest::newRow("up, not running") << "127.0.0.1" << true << false << true;
        QTest::newRow("down") << "127.0.0.1" << false << false << true;
        QTest::newRow("address gone") << "127.0.0.2" << true << true << true;
        QTest::newRow("interface list unreadable") << "" << true << true << false;
    }

    void interfaceCheck()
    {
        QFETCH(QString, address);
        QFETCH(bool, up);
        QFETCH(bool, running);
        QFETCH(bool, dropped);

        SimulatedUnit unit;
        QVERIFY(unit.listen());
        NetworkController link(SimulatedUnit::address(), unit.port());
        link.setInterfaceCheckInterval(50);
        link.setNetworkInterfaceSource(oneInterface(qPrintable(address), up, running));
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        QSignalSpy disconnected(&link, &NetworkController::deviceDisconnected);
        MessageLog log;
        link.connectClient();
        QVERIFY(connected.wait(zortest::timeout(5000)));
        if (dropped) {
            QVERIFY(disconnected.wait(zortest::timeout(2000)));
            QVERIFY(log.lines().contains(QStringLiteral("RemoteController::disconnectClient()")));
            QVERIFY(unit.waitForDisconnected());
        } else {
            QTest::qWait(400);
            QCOMPARE(disconnected.count(), 0);
        }
    }

    // The machine's own interface list keeps a loopback connection.
    void interfaceCheckWithSystemInterfaces()
    {
        SimulatedUnit unit;
        QVERIFY(unit.listen());
        NetworkController link(SimulatedUnit::address(), unit.port());
        link.setInterfaceCheckInterval(50);
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        QSignalSpy disconnected(&link, &NetworkController::deviceDisconnected);
        link.connectClient();
        QVERIFY(connected.wait(zortest::timeout(5000)));
        QTest::qWait(400);
        QCOMPARE(disconnected.count(), 0);
    }

    // The check runs again on the next connection.
    void secondConnectionChecksAgain()
    {
        SimulatedUnit unit;
        QVERIFY(unit.listen());
        NetworkController link(SimulatedUnit::address(), unit.port());
        link.setInterfaceCheckInterval(50);
        link.setNetworkInterfaceSource(oneInterface("127.0.0.1", true, true));
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        QSignalSpy disconnected(&link, &NetworkController::deviceDisconnected);
        link.connectClient();
        QVERIFY(connected.wait(zortest::timeout(5000)));
        link.disconnectClient();
        QTRY_COMPARE(disconnected.count(), 1);

        link.setNetworkInterfaceSource(oneInterface("127.0.0.1", false, false));
        link.connectClient();
        QTRY_COMPARE(connected.count(), 2);
        QVERIFY(link.isInterfaceCheckRunning());
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 2, zortest::timeout(2000));
    }

    // Replies cut into pieces, with junk around them, come out whole.
    void repliesInPieces()
    {
        Connected c;
        QVERIFY(c.start());
        QList<QString> names;
        connect(c.link->cmdReceiver(), &CmdReceiver::receivedGetHardwareCfg, this,
                [&names](DeviceHardwareConfig config) { names << TextField::latin1(config.deviceName); });
        QList<QByteArray> values;
        c.collectValues(this, &values);

        const QByteArray reply =
            hexBytes("0102") + SimulatedUnit::controlFrame(GET_HARDWARE_CFG, hardwarePayload()) +
            hexBytes("aa02aa01") + SimulatedUnit::attributeFrame(Uid(7, 0, 0, 0), "\x01\x02\x03\x04");
        for (int pos = 0; pos < reply.size(); pos += 7) {
            c.unit.sendBytes(reply.mid(pos, 7));
            QTest::qWait(1);
        }
        QTRY_COMPARE(values.size(), 1);
        QCOMPARE(names, QList<QString>{"Amp1"});
        QCOMPARE(values.at(0), QByteArray("\x01\x02\x03\x04"));
        QVERIFY(c.link->socketState() == QAbstractSocket::ConnectedState);

        // Canned answers of the simulated unit.
        c.unit.setControlReply(GET_HARDWARE_CFG, hardwarePayload());
        c.unit.setAttributeReply(Uid(27, 0, 0, 0), QByteArray("Stage\0", 6));
        c.link->cmdSender()->sendGetHardwareCfgCommand();
        c.link->cmdSender()->sendGetDeviceName();
        QTRY_COMPARE(values.size(), 2);
        QCOMPARE(names.size(), 2);
        QCOMPARE(values.at(1), QByteArray("Stage\0", 6));
    }

    // A reply that is read while a frame is being written is dispatched after the send,
    // so what its receiver sends cannot land inside that frame.
    void replyReadDuringAWriteWaits()
    {
        Connected c;
        QVERIFY(c.start());
        CmdSender* sender = c.link->cmdSender();
        connect(c.link->cmdReceiver(), &CmdReceiver::upgradeReady, this,
                [sender]() { sender->sendClickCommand(true); });

        c.unit.sendControl(UPGRADE_READY, QByteArray());
        QThread::msleep(50); // the reply waits in the link's socket, unread
        const uint8_t value[] = {1, 2, 3, 4};
        sender->sendSetAttribute(Uid(7, 0, 0, 0), value, 4);

        QVERIFY(c.unit.waitForFrames(2));
        const QByteArray expected =
            hexBytes("02aa01aa 10000000 0100 0000 00000000 07000000 01020304 00000000 23011111"
                     "02aa01aa 10000000 0300 0000 00000000 1100 0000 01000000 12000000 23011111");
        QCOMPARE(c.unit.receivedBytes().toHex(' '), expected.toHex(' '));
    }

    // A unit that stops reading never holds up the sender. Its link fails once nothing of
    // the pending output drains for the write time-out, or at once when too much waits.
    void stalledUnitFailsTheLink_data()
    {
        QTest::addColumn<int>("writeTimeoutMs");
        QTest::addColumn<bool>("keepSending");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing drains") << 400 << false << "SocketTimeoutError";
        QTest::newRow("too much waits") << 30000 << true << "SocketResourceError";
    }
    void stalledUnitFailsTheLink()
    {
        QFETCH(int, writeTimeoutMs);
        QFETCH(bool, keepSending);
        QFETCH(QString, error);

        zortest::StalledUnit unit;
        QVERIFY(unit.listen());
        NetworkController link(SimulatedUnit::address(), unit.port());
        link.setHeartbeatInterval(600000);
        link.setWriteTimeout(writeTimeoutMs);
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        QSignalSpy disconnected(&link, &NetworkController::deviceDisconnected);
        MessageLog log(MessageLog::Quiet);
        link.connectClient();
        QVERIFY(connected.wait(5000));

        // At most 64 MiB, far more than the system buffers of one loopback connection.
        const QByteArray chunk(64 * 1024, '\x55');
        qint64 slowestSend = 0;
        bool stalled = false;
        for (int i = 0; i < 1024 && disconnected.isEmpty(); ++i) {
            QElapsedTimer call;
            call.start();
            link.sendData(chunk);
            slowestSend = qMax(slowestSend, call.elapsed());
            QCoreApplication::processEvents(); // the socket hands what it can to the system
            // Well below the bound, but more than the socket keeps while the system takes
            // its bytes.
            if (!keepSending && link.pendingOutput() > 4 * chunk.size()) {
                stalled = true;
                break;
            }
        }
        QVERIFY2(slowestSend < 200, qPrintable(QString::number(slowestSend)));
        QVERIFY(keepSending || stalled);
        QVERIFY(disconnected.count() == 1 || disconnected.wait(writeTimeoutMs + 5000));
        QVERIFY(log.anyLineStartsWith(
            QStringLiteral("RemoteController::displayError(%1) SocketState: 3, SocketError: ").arg(error)));
        QVERIFY(log.lines().contains(QStringLiteral("RemoteController::disconnectClient()")));
        QVERIFY(link.isUnconnected());
        QVERIFY(!link.isHeartbeatActive());
        QCOMPARE(link.pendingOutput(), qint64(0));
    }

    // Half a frame cut off by a lost connection is not the start of the next one's
    // stream: what the unit sends after reconnecting is read as it is.
    void reconnectStartsAFreshStream()
    {
        Connected c;
        QVERIFY(c.start());
        QList<QByteArray> values;
        c.collectValues(this, &values);
        // Header of an attribute frame announcing 100 MiB, then a little of its body.
        c.unit.sendBytes(hexBytes("02aa01aa 00004006 0500 0000 00000000 07000000 0102"));
        QTRY_VERIFY(c.link->cmdReceiver()->bufferedBytes() > 0);

        QSignalSpy disconnected(c.link.get(), &NetworkController::deviceDisconnected);
        c.unit.closeConnection();
        QVERIFY(disconnected.wait(5000));
        QSignalSpy connected(c.link.get(), &NetworkController::deviceConnected);
        c.link->connectClient();
        QVERIFY(connected.wait(5000));
        QVERIFY(c.unit.waitForConnected());
        QCOMPARE(c.link->cmdReceiver()->bufferedBytes(), 0);

        c.unit.sendBytes(
            hexBytes("02aa01aa 10000000 0500 0000 00000000 07000000 0a0b0c0d 00000000 23011111"));
        QTRY_COMPARE(values, QList<QByteArray>{QByteArray("\x0a\x0b\x0c\x0d")});
    }

    // A burst is taken a slice at a time and every frame is handled in order, also when
    // the unit closes the connection right behind it (its frames come before the
    // disconnection). The receiver holds at most one read of the socket (and, as the
    // connection ends, what the socket still kept). A unit that sends faster than its
    // frames are handled (here: the first one's receiver runs an event loop for a while)
    // is held back by TCP: it cannot get rid of its burst meanwhile.
    void burstInBoundedSlices_data()
    {
        QTest::addColumn<bool>("closeAfter");
        QTest::addColumn<bool>("slowFirstFrame");
        QTest::newRow("unit stays") << false << false;
        QTest::newRow("unit closes behind the burst") << true << false;
        QTest::newRow("first frame handled slowly") << false << true;
    }
    void burstInBoundedSlices()
    {
        QFETCH(bool, closeAfter);
        QFETCH(bool, slowFirstFrame);
        Connected c;
        QVERIFY(c.start());
        CmdReceiver* receiver = c.link->cmdReceiver();
        constexpr int kFrames = 16 * 1024; // 1 KiB each: more than the system buffers take
        QByteArray burst;
        for (quint32 n = 0; n < kFrames; ++n) {
            QByteArray value(1000, '\x5a');
            qToLittleEndian(n, value.data());
            burst += SimulatedUnit::attributeFrame(Uid(7, 0, 0, 0), value);
        }
        QList<quint32> seen;
        int largestBuffer = 0;
        bool unitDrained = true;
        connect(receiver, &CmdReceiver::gotAttributeData, this, [&](Uid, uint8_t* data, int) {
            seen << qFromLittleEndian<quint32>(data);
            if (slowFirstFrame && seen.size() == 1) // shows that the unit stays held back
                unitDrained = QTest::qWaitFor([&]() { return c.unit.pendingOutput() == 0; }, 1000);
            largestBuffer = qMax(largestBuffer, receiver->bufferedBytes());
        });
        int handledAtDisconnection = -1;
        connect(c.link.get(), &NetworkController::deviceDisconnected, this,
                [&]() { handledAtDisconnection = seen.size(); });

        c.unit.sendBytes(burst);
        if (closeAfter)
            c.unit.closeConnection();
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), kFrames, zortest::timeout(30000));
        for (int i = 0; i < kFrames; ++i)
            QCOMPARE(seen.at(i), quint32(i));
        const int bound = (closeAfter ? 2 : 1) * NetworkController::ReadBufferBytes;
        QVERIFY2(largestBuffer <= bound, qPrintable(QString::number(largestBuffer)));
        QCOMPARE(unitDrained, !slowFirstFrame);
        if (closeAfter) {
            QTRY_VERIFY(c.link->isUnconnected());
            QCOMPARE(handledAtDisconnection, kFrames);
        }
    }

    // Links that read at the same time each get their own unit's frames, all and in
    // order, while each takes its burst in slices; more links than one wake-up's batch
    // of ready descriptors are all served. They share one budget per wake-up, so the
    // window keeps turning: with frames that cost 20 us each, a slice of each of 64 links
    // alone would be about 5 ms, all of them a third of a second.
    void linksReadingAtOnce_data()
    {
        QTest::addColumn<int>("kLinks");
        QTest::addColumn<quint32>("kFrames");
        QTest::addColumn<int>("frameCostUs");
        QTest::newRow("8 links, long bursts") << 8 << 4000u << 0;
        QTest::newRow("150 links, short bursts") << 150 << 40u << 0;
        QTest::newRow("64 links, frames costing 20 us") << 64 << 600u << 20;
    }
    void linksReadingAtOnce()
    {
        QFETCH(int, kLinks);
        QFETCH(quint32, kFrames);
        QFETCH(int, frameCostUs);
        std::vector<std::unique_ptr<Connected>> links;
        QVector<QList<quint32>> seen(kLinks);
        for (int l = 0; l < kLinks; ++l) {
            links.push_back(std::make_unique<Connected>());
            QVERIFY(links.back()->start());
            connect(links.back()->link->cmdReceiver(), &CmdReceiver::gotAttributeData, this,
                    [&seen, l, frameCostUs](Uid uid, uint8_t* data, int) {
                        seen[l] << (quint32(uid.channel) << 24 | qFromLittleEndian<quint32>(data));
                        QElapsedTimer busy;
                        busy.start();
                        while (busy.nsecsElapsed() < frameCostUs * 1000) {
                        }
                    });
        }
        zortest::StallProbe probe;
        for (int l = 0; l < kLinks; ++l)
            links[size_t(l)]->unit.sendBytes(countingBurst(quint8(l), kFrames));
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(seen.cbegin(), seen.cend(),
                        [kFrames](const QList<quint32>& s) { return s.size() >= int(kFrames); }),
            zortest::timeout(30000));
        QVERIFY(probe.finish());
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));
        for (int l = 0; l < kLinks; ++l) {
            QCOMPARE(seen[l].size(), int(kFrames));
            for (quint32 n = 0; n < kFrames; ++n)
                QCOMPARE(seen[l].at(int(n)), quint32(l) << 24 | n);
        }
    }

    // The end of a connection that comes while one of its frames is being handled is told
    // after that frame, and no frame of the connection is handled after it.
    void noFrameAfterTheEnd_data()
    {
        QTest::addColumn<bool>("handlerEnds");
        QTest::newRow("a handler ends the link") << true;
        QTest::newRow("the unit drops while a handler runs an event loop") << false;
    }
    void noFrameAfterTheEnd()
    {
        QFETCH(bool, handlerEnds);
        Connected c;
        // A short heartbeat finds out that the unit has gone.
        QVERIFY(c.start(handlerEnds ? 600000 : 50));
        const QByteArray burst = countingBurst(0, 100);
        QList<quint32> seen;
        int seenAtEnd = -1;
        bool endedMeanwhile = false;
        connect(c.link.get(), &NetworkController::deviceDisconnected, this,
                [&]() { seenAtEnd = seen.size(); });
        connect(c.link->cmdReceiver(), &CmdReceiver::gotAttributeData, this, [&](Uid, uint8_t* data, int) {
            seen << qFromLittleEndian<quint32>(data);
            if (seen.size() != 1)
                return;
            if (handlerEnds) {
                c.link->disconnectClient();
            } else {
                c.unit.closeConnection(); // as if a dialog were open
                endedMeanwhile = QTest::qWaitFor([&]() { return seenAtEnd >= 0; }, zortest::timeout(5000));
            }
        });
        c.unit.sendBytes(burst);
        QTRY_VERIFY_WITH_TIMEOUT(seenAtEnd >= 0, zortest::timeout(5000));
        QTest::qWait(100); // nothing more comes
        QCOMPARE(seenAtEnd, 1);
        QCOMPARE(seen, QList<quint32>{0});
        QCOMPARE(endedMeanwhile, !handlerEnds);
        QVERIFY(c.link->isUnconnected());
    }

    // A handler of one link runs an event loop (a dialog) while another link's frame was
    // found in the same round: the other frame is handled during the loop, and the thread
    // rests meanwhile instead of waking up again and again.
    void otherLinkOfTheRoundReadDuringAHandlersLoop_data()
    {
        QTest::addColumn<bool>("readBefore");
        QTest::newRow("the links' first data") << false;
        QTest::newRow("links read before, quiet since") << true;
    }
    void otherLinkOfTheRoundReadDuringAHandlersLoop()
    {
        QFETCH(bool, readBefore);
        Connected a;
        Connected b;
        QVERIFY(a.start());
        QVERIFY(b.start());
        if (readBefore)
            QVERIFY(readOnceThenQuiet({&a, &b}));
        HandlerLoop dialog;
        QList<int> handled; // 0 for a, 1 for b
        int handledDuringLoop = 0;
        for (int l = 0; l < 2; ++l) {
            connect((l == 0 ? a : b).link->cmdReceiver(), &CmdReceiver::gotAttributeData, this,
                    [&, l](Uid, uint8_t*, int) {
                        handled << l;
                        if (dialog.running)
                            ++handledDuringLoop;
                        else if (!dialog.done)
                            dialog.run(400);
                    });
        }
        // Both frames are there before the event loop looks: one round finds both.
        a.unit.sendBytes(countingBurst(0, 1));
        b.unit.sendBytes(countingBurst(0, 1));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.done, zortest::timeout(5000));
        QVERIFY2(dialog.cpuMs < 0.25 * double(dialog.wallMs), qPrintable(dialog.summary()));
        QCOMPARE(handledDuringLoop, 1);
        QCOMPARE(handled.size(), 2);
    }

    // While a handler of one link runs an event loop, links that send steadily are read as
    // they send, and the link whose handler runs is not told meanwhile: its frames go on
    // in order once the handler returns. The loop is opened by a frame of a later slice,
    // in a round that began from a rest rather than from the notifier.
    void linksReadDuringAHandlersLoop()
    {
        Connected a;
        QVERIFY(a.start());
        constexpr int kOthers = 3;
        std::vector<std::unique_ptr<Connected>> others;
        QVector<int> otherDuringLoop(kOthers, 0);
        QVector<int> otherSeen(kOthers, 0);
        HandlerLoop dialog;
        for (int l = 0; l < kOthers; ++l) {
            others.push_back(std::make_unique<Connected>());
            QVERIFY(others.back()->start());
            connect(others.back()->link->cmdReceiver(), &CmdReceiver::gotAttributeData, this,
                    [&, l](Uid, uint8_t*, int) {
                        ++otherSeen[l];
                        if (dialog.running)
                            ++otherDuringLoop[l];
                    });
        }
        constexpr quint32 kFrames = 3 * NetworkController::SliceFrames;
        constexpr quint32 kLoopAt = NetworkController::SliceFrames + 40;
        QList<quint32> aSeen;
        int aDuringLoop = 0;
        connect(a.link->cmdReceiver(), &CmdReceiver::gotAttributeData, this, [&](Uid, uint8_t* data, int) {
            aSeen << qFromLittleEndian<quint32>(data);
            if (dialog.running)
                ++aDuringLoop;
            if (aSeen.size() == int(kLoopAt))
                dialog.run(600);
        });
        QTimer sender;
        quint32 sent = 0;
        connect(&sender, &QTimer::timeout, this, [&]() {
            for (const auto& other : others)
                other->unit.sendBytes(countingBurst(0, 1));
            ++sent;
        });
        sender.start(20);
        a.unit.sendBytes(countingBurst(0, kFrames));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.done, zortest::timeout(10000));
        sender.stop();
        QTRY_COMPARE_WITH_TIMEOUT(aSeen.size(), int(kFrames), zortest::timeout(5000));
        for (int l = 0; l < kOthers; ++l) {
            // About 30 sent during the loop; most are read as they come.
            QVERIFY2(
                otherDuringLoop[l] >= 10,
                qPrintable(
                    QStringLiteral("link %1: %2 frames during the loop").arg(l).arg(otherDuringLoop[l])));
            QTRY_COMPARE(otherSeen[l], int(sent));
        }
        QCOMPARE(aDuringLoop, 0);
        for (quint32 n = 0; n < kFrames; ++n)
            QCOMPARE(aSeen.at(int(n)), n);
    }

    // Many links bursting while one handler runs an event loop: the round it suspended
    // keeps its budget when the loop ends, so the window keeps turning then too, and every
    // frame arrives, in order per link.
    void burstingLinksAroundAHandlersLoop()
    {
        constexpr int kLinks = 64;
        constexpr quint32 kFrames = 600;
        std::vector<std::unique_ptr<Connected>> links;
        QVector<QList<quint32>> seen(kLinks);
        HandlerLoop dialog;
        std::vector<Connected*> all;
        for (int l = 0; l < kLinks; ++l) {
            links.push_back(std::make_unique<Connected>());
            QVERIFY(links.back()->start());
            all.push_back(links.back().get());
        }
        QVERIFY(readOnceThenQuiet(all));
        for (int l = 0; l < kLinks; ++l) {
            connect(links[size_t(l)]->link->cmdReceiver(), &CmdReceiver::gotAttributeData, this,
                    [&seen, &dialog, l](Uid uid, uint8_t* data, int) {
                        seen[l] << (quint32(uid.channel) << 24 | qFromLittleEndian<quint32>(data));
                        if (!dialog.running && !dialog.done) {
                            dialog.run(300);
                            return;
                        }
                        QElapsedTimer busy; // 20 us a frame
                        busy.start();
                        while (busy.nsecsElapsed() < 20000) {
                        }
                    });
        }
        zortest::StallProbe probe;
        for (int l = 0; l < kLinks; ++l)
            links[size_t(l)]->unit.sendBytes(countingBurst(quint8(l), kFrames));
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(seen.cbegin(), seen.cend(),
                        [](const QList<quint32>& s) { return s.size() >= int(kFrames); }),
            zortest::timeout(30000));
        QVERIFY(dialog.done);
        QVERIFY(probe.finish());
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));
        for (int l = 0; l < kLinks; ++l) {
            QCOMPARE(seen[l].size(), int(kFrames));
            for (quint32 n = 0; n < kFrames; ++n)
                QCOMPARE(seen[l].at(int(n)), quint32(l) << 24 | n);
        }
    }

    // While a connection ends, the frames it left are handled (here, one of them connects
    // another link, which the system may give the ended connection's descriptor number):
    // the other link goes on being read, the old descriptor having left the poller before
    // it was closed.
    void endedLinkLeavesItsDescriptorNumberAlone()
    {
        Connected a;
        QVERIFY(a.start());
        const QList<QTcpSocket*> sockets = a.link->findChildren<QTcpSocket*>();
        QCOMPARE(sockets.size(), 1);
        const qintptr oldDescriptor = sockets.first()->socketDescriptor();
        bool closed = false;
        connect(sockets.first(), &QTcpSocket::stateChanged, this, [&](QAbstractSocket::SocketState state) {
            closed = state == QAbstractSocket::UnconnectedState;
        });
        // The other unit listens already, so that its listening socket takes no number.
        Connected b;
        QVERIFY(b.unit.listen());
        QList<QByteArray> bValues;
        qintptr newDescriptor = -1;
        bool bReading = false;
        int handled = 0;
        connect(a.link->cmdReceiver(), &CmdReceiver::gotAttributeData, this, [&](Uid, uint8_t*, int) {
            // The first slice ends the link from outside, so that the frames it leaves are
            // handled as the connection ends.
            if (++handled == 1)
                QTimer::singleShot(0, this, [&]() { a.link->disconnectClient(); });
            if (!closed || b.link)
                return;
            b.link.reset(new NetworkController(SimulatedUnit::address(), b.unit.port()));
            QSignalSpy connected(b.link.get(), &NetworkController::deviceConnected);
            b.link->connectClient();
            if (!connected.wait(zortest::timeout(5000)) || !b.unit.waitForConnected())
                return;
            newDescriptor = b.link->findChildren<QTcpSocket*>().first()->socketDescriptor();
            b.collectValues(this, &bValues);
            b.unit.sendBytes(SimulatedUnit::attributeFrame(Uid(7, 0, 0, 0), QByteArray("\x01\x02\x03\x04")));
            bReading = QTest::qWaitFor([&]() { return bValues.size() == 1; }, zortest::timeout(5000));
        });
        QByteArray burst;
        for (int n = 0; n < 1000; ++n) // within one read of the socket
            burst += SimulatedUnit::attributeFrame(Uid(7, 0, 0, 0), QByteArray(4, '\0'));
        QSignalSpy disconnected(a.link.get(), &NetworkController::deviceDisconnected);
        a.unit.sendBytes(burst);
        QVERIFY(disconnected.wait(zortest::timeout(5000)));
        QVERIFY(bReading);
        QCOMPARE(handled, 1000);
        if (newDescriptor != oldDescriptor)
            QSKIP("the system gave the other link another descriptor number");
        b.unit.sendBytes(SimulatedUnit::attributeFrame(Uid(7, 0, 0, 0), QByteArray("\x05\x06\x07\x08")));
        QTRY_COMPARE(bValues.size(), 2);
        QCOMPARE(bValues.at(1), QByteArray("\x05\x06\x07\x08"));
    }

    // Once the link reads its socket itself, the event loop no longer watches that socket
    // for reading: a quiet link costs the event loop nothing, however many there are.
    void quietLinkLeavesItsSocketUnwatched_data()
    {
        QTest::addColumn<int>("firstPiece"); // bytes of the first frame sent before a pause
        QTest::newRow("whole frame") << 32;
        QTest::newRow("part of a frame") << 20;
        QTest::newRow("one byte") << 1;
    }
    void quietLinkLeavesItsSocketUnwatched()
    {
        QFETCH(int, firstPiece);
        Connected c;
        QVERIFY(c.start());
        QList<QByteArray> values;
        c.collectValues(this, &values);
        const auto watchedForReading = [&c]() {
            int count = 0;
            for (const QSocketNotifier* n : c.link->findChildren<QSocketNotifier*>()) {
                if (n->type() == QSocketNotifier::Read && n->isEnabled())
                    ++count;
            }
            return count;
        };
        QCOMPARE(watchedForReading(), 1); // before the first data, Qt watches

        const QByteArray frame =
            hexBytes("02aa01aa 10000000 0500 0000 00000000 07000000 0a0b0c0d 00000000 23011111");
        c.unit.sendBytes(frame.left(firstPiece));
        QTRY_VERIFY(values.size() == 1 || c.link->cmdReceiver()->bufferedBytes() == firstPiece);
        QTRY_COMPARE_WITH_TIMEOUT(watchedForReading(), 0, zortest::timeout(1000));
        QTest::qWait(50); // the link stays quiet
        QCOMPARE(watchedForReading(), 0);

        c.unit.sendBytes(frame.mid(firstPiece) + frame);
        QTRY_COMPARE(values.size(), 2);
        QCOMPARE(values.at(1), QByteArray("\x0a\x0b\x0c\x0d"));
        QTest::qWait(50);
        QCOMPARE(watchedForReading(), 0);
    }

    void destroyedWhileConnected()
    {
        Connected c;
        QVERIFY(c.start(50));
        QVERIFY(c.link->isInterfaceCheckRunning());
        c.link.reset();
        QVERIFY(c.unit.waitForDisconnected());
    }
};

ZOR_TEST_MAIN(TestNetworkController)
#include "tst_networkcontroller.moc"
