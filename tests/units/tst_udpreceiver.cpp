#include "ConnectedLink.h"
#include "MessageLog.h"
#include "StallProbe.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "UnitAnnouncement.h"
#include "protocol/CmdReceiver.h"
#include "units/NetworkController.h"
#include "units/UDPReceiver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

// Binds the discovery port:
ZOR_TEST_USES_DISCOVERY_PORT

namespace {

// Takes the records a spy has seen; the test owns them.
QList<std::shared_ptr<DeviceInfo>> takeFound(QSignalSpy& spy)
{
    QList<std::shared_ptr<DeviceInfo>> out;
    for (const QList<QVariant>& args : qAsConst(spy))
        out.append(std::shared_ptr<DeviceInfo>(args.at(0).value<DeviceInfo*>()));
    spy.clear();
    return out;
}

} // namespace

class TestUDPReceiver : public QObject
{
    Q_OBJECT
private slots:
    void announcementOverLoopback()
    {
        UDPReceiver receiver;
        QSignalSpy spy(&receiver, &UDPReceiver::foundDevice);
        receiver.start();

        QVERIFY(zortest::sendToDiscoveryPort(
            zortest::announcementFrame("Stage Left", "00:11:22:33:44:55", "127.0.0.1", 50170, 2, 0)));
        QVERIFY(spy.wait(zortest::timeout(5000)));
        const auto found = takeFound(spy);
        QCOMPARE(found.size(), 1);
        const DeviceInfo& info = *found.at(0);
        QCOMPARE(info.name, QStringLiteral("Stage Left"));
        QCOMPARE(info.mac, QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(info.ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(info.port, quint16(50170));
        QCOMPARE(info.deviceType, quint16(2));
        QCOMPARE(info.mode, false);
        QCOMPARE(info.isDemo, false);
    }

    void frameSplitOverTwoDatagrams()
    {
        UDPReceiver receiver;
        QSignalSpy spy(&receiver, &UDPReceiver::foundDevice);
        receiver.start();

        const QByteArray frame = zortest::announcementFrame("Split", "MAC-SPLIT");
        QVERIFY(zortest::sendToDiscoveryPort(frame.left(33)));
        QVERIFY(!spy.wait(300));
        QVERIFY(zortest::sendToDiscoveryPort(frame.mid(33)));
        QVERIFY(spy.wait(zortest::timeout(5000)));
        const auto found = takeFound(spy);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0)->mac, QStringLiteral("MAC-SPLIT"));
    }

    // Datagrams of one sender are handled in order: the foreign model, sent first,
    // would show up before the marker that follows it.
    void foreignModelDropped()
    {
        UDPReceiver receiver;
        QSignalSpy spy(&receiver, &UDPReceiver::foundDevice);
        receiver.start();

        QVERIFY(zortest::sendToDiscoveryPort(
            zortest::announcementFrame("Other", "MAC-OTHER", "127.0.0.1", 50168, 7, 1)));
        QVERIFY(zortest::sendToDiscoveryPort(zortest::announcementFrame("Marker", "MAC-MARKER")));
        QVERIFY(spy.wait(zortest::timeout(5000)));
        QTest::qWait(100);
        const auto found = takeFound(spy);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0)->mac, QStringLiteral("MAC-MARKER"));
    }

    void repeatedAnnouncementsEachEmit()
    {
        UDPReceiver receiver;
        QSignalSpy spy(&receiver, &UDPReceiver::foundDevice);
        receiver.start();

        const QByteArray frame = zortest::announcementFrame("Again", "MAC-AGAIN");
        for (int i = 0; i < 3; ++i)
            QVERIFY(zortest::sendToDiscoveryPort(frame));
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 3, zortest::timeout(5000));
        takeFound(spy);
    }

    // A whole installation announcing while the GUI thread is busy: the burst waits in
    // the socket's receive buffer and every announcement is found, a bounded number in
    // each turn of the event loop.
    void burstWaitsInTheReceiveBuffer()
    {
        // What this system grants a socket that asks for the buffer.
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        probe.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                              UDPReceiver::ReceiveBufferBytes);
        const bool grantable =
            probe.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toLongLong() >=
            UDPReceiver::ReceiveBufferBytes;

        zortest::MessageLog log(zortest::MessageLog::Quiet);
        UDPReceiver receiver;
        QSignalSpy spy(&receiver, &UDPReceiver::foundDevice);
        receiver.start();
        if (!grantable) {
            QVERIFY(log.anyLineStartsWith(QStringLiteral("UDPReceiver::start(): the receive buffer holds ")));
            QSKIP("the system grants a smaller receive buffer than asked");
        }
        QVERIFY(receiver.receiveBufferSize() >= UDPReceiver::ReceiveBufferBytes);

        // Sent without a turn of the event loop: nothing is read meanwhile.
        QUdpSocket sender;
        QVERIFY(sender.bind(QHostAddress(QHostAddress::LocalHost), 0));
        QSet<QString> sent;
        for (int i = 0; i < UDPReceiver::AnnouncementBurst; ++i) {
            const QByteArray mac = "MAC-BURST-" + QByteArray::number(i);
            const QByteArray frame = zortest::announcementFrame("Burst", mac);
            QCOMPARE(sender.writeDatagram(frame, QHostAddress(QHostAddress::LocalHost),
                                          UDPReceiver::DiscoveryPort),
                     qint64(frame.size()));
            sent.insert(QString::fromLatin1(mac));
        }
        // One turn takes a bounded share; the socket reports the rest again.
        receiver.processPendingDatagrams();
        QCOMPARE(spy.size(), UDPReceiver::MaxDatagramsPerTurn);
        QSet<QString> found;
        QVERIFY(QTest::qWaitFor(
            [&]() {
                for (const auto& info : takeFound(spy))
                    found.insert(info->mac);
                return found.contains(sent);
            },
            zortest::timeout(10000)));
    }

    // What the receivers of the announcements do counts against a turn's time: a burst
    // whose announcements each cost 2 ms to admit is taken over many turns, and the
    // window keeps turning meanwhile. Every announcement is found, in the order sent.
    void admissionWithinATurnsTime()
    {
        UDPReceiver receiver;
        QStringList found;
        connect(&receiver, &UDPReceiver::foundDevice, this, [&found](DeviceInfo* info) {
            found << info->mac;
            delete info;
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 2) {
            }
        });
        receiver.start();
        QUdpSocket sender;
        QVERIFY(sender.bind(QHostAddress(QHostAddress::LocalHost), 0));
        QStringList sent;
        for (int i = 0; i < 300; ++i) {
            const QByteArray mac = "MAC-ADMIT-" + QByteArray::number(i);
            const QByteArray frame = zortest::announcementFrame("Admit", mac);
            QCOMPARE(sender.writeDatagram(frame, QHostAddress(QHostAddress::LocalHost),
                                          UDPReceiver::DiscoveryPort),
                     qint64(frame.size()));
            sent << QString::fromLatin1(mac);
        }
        zortest::StallProbe probe;
        QTRY_COMPARE_WITH_TIMEOUT(found.size(), sent.size(), zortest::timeout(10000));
        QVERIFY(probe.finish());
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));
        QCOMPARE(found, sent);
    }

    // While the handler of a unit's reply runs an event loop (a dialog), announcements are
    // still read as they come.
    void announcementsReadDuringALinkHandlersLoop()
    {
        UDPReceiver receiver;
        QSignalSpy spy(&receiver, &UDPReceiver::foundDevice);
        receiver.start();
        zortest::ConnectedLink c;
        QVERIFY(c.start());

        int foundDuringLoop = -1;
        bool loopDone = false;
        connect(c.link->cmdReceiver(), &CmdReceiver::gotAttributeData, this, [&](Uid, uint8_t*, int) {
            if (loopDone)
                return;
            QEventLoop loop; // as a dialog does
            QTimer announcer;
            connect(&announcer, &QTimer::timeout, this, [&]() {
                zortest::sendToDiscoveryPort(zortest::announcementFrame("During", "MAC-DURING"));
            });
            announcer.start(50);
            QTimer::singleShot(500, &loop, &QEventLoop::quit);
            loop.exec();
            foundDuringLoop = spy.size();
            loopDone = true;
        });
        c.unit.sendAttribute(Uid(7, 0, 0, 0), QByteArray(4, '\0'));
        QTRY_VERIFY_WITH_TIMEOUT(loopDone, zortest::timeout(5000));
        QVERIFY2(foundDuringLoop >= 5, qPrintable(QString::number(foundDuringLoop)));
        for (const auto& info : takeFound(spy))
            QCOMPARE(info->mac, QStringLiteral("MAC-DURING"));
    }

    void bindFailureIsLogged()
    {
        QUdpSocket blocker;
        if (!blocker.bind(QHostAddress::AnyIPv4, UDPReceiver::DiscoveryPort,
                          QAbstractSocket::DontShareAddress))
            QSKIP("the discovery port is in use elsewhere");

        UDPReceiver receiver;
        QSignalSpy spy(&receiver, &UDPReceiver::foundDevice);
        QTest::ignoreMessage(QtDebugMsg, "udpBind Fail!");
        receiver.start();

        // The program runs on; nothing is discovered.
        QVERIFY(zortest::sendToDiscoveryPort(zortest::announcementFrame("Lost", "MAC-LOST")));
        QTest::qWait(300);
        QCOMPARE(spy.size(), 0);
    }
};

ZOR_TEST_MAIN(TestUDPReceiver)
#include "tst_udpreceiver.moc"
