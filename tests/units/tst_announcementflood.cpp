#include "AnnouncementFlood.h"
#include "MessageLog.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <malloc.h>
#include <sys/resource.h>

using zortest::hexBytes;
using zortest::SimulatedUnit;

// Announces on the discovery port and binds it:
ZOR_TEST_USES_DISCOVERY_PORT

#if defined(__SANITIZE_ADDRESS__)
#define ZOR_ADDRESS_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOR_ADDRESS_SANITIZED
#endif
#endif

namespace {

// What a connected unit may cost at most; about 60 KiB are measured.
constexpr qint64 kMaxKiBPerUnit = 256;

const QByteArray kHeartbeat = hexBytes("02aa01aa 0c000000 0300 0000 00000000 0100 0000 01000000 23011111");

// Where the flood's units connect: takes every connection and discards what arrives.
class ConnectionSink : public QTcpServer
{
public:
    ConnectionSink()
    {
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [socket]() { socket->readAll(); });
        });
    }
};

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Heap in use, all threads. (The resident size would depend on the machine's
// transparent huge page setting.)
qint64 heapInUseKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
}

// A full unit list connected to the sink takes two descriptors per unit in this process.
void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

class TestAnnouncementFlood : public QObject
{
    Q_OBJECT
private slots:
    // Thousands of made-up units announced from loopback within seconds: the unit list
    // takes a burst, then grows only at its bounded rate and never beyond its size, the
    // units that connect share one interface-check thread, memory grows by a bounded
    // amount a unit, and a real unit keeps its heartbeat every 2000 ms throughout.
    void floodKeepsTheRealUnitsRhythm()
    {
        raiseOpenFileLimit();
        SimulatedUnit real;
        QVERIFY(real.listen());
        ConnectionSink sink;
        QVERIFY(sink.listen(QHostAddress(QHostAddress::LocalHost), 0));
        zortest::MessageLog log(zortest::MessageLog::Quiet);

        DeviceManager manager;
        manager.start();
        // Another listener on the port may take a datagram: announce until it is seen.
        QTRY_VERIFY_WITH_TIMEOUT((real.announce("Real", "02:00:00:00:0F:01"), real.isConnected()), 5000);
        const int threadsBefore = threadCount();
        const qint64 heapBefore = heapInUseKiB();

        QElapsedTimer clock;
        QList<qint64> heartbeats;
        connect(&real, &SimulatedUnit::frameReceived, this, [&](const zortest::SimulatedFrame& frame) {
            if (frame.raw == kHeartbeat)
                heartbeats << clock.elapsed();
        });
        zortest::AnnouncementFlood flood(sink.serverPort());
        QSignalSpy finished(&flood, &zortest::AnnouncementFlood::finished);
        clock.start();
        // 3000 new MAC addresses in about 6 s.
        QVERIFY(flood.start(3000, 10, 20));
        QVERIFY(finished.wait(20000));
        const qint64 floodMs = clock.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() > floodMs + 2500, 5000);

        QVERIFY2(heartbeats.size() >= 3, qPrintable(QString::number(heartbeats.size())));
        for (int i = 1; i < heartbeats.size(); ++i) {
            const qint64 gap = heartbeats.at(i) - heartbeats.at(i - 1);
            QVERIFY2(qAbs(gap - 2000) < 400, qPrintable(QStringLiteral("gap %1 ms").arg(gap)));
        }
        const int seconds = int(clock.elapsed() / 1000) + 1;
        const int units = manager.devices().size();
        const int bound =
            qMin(DeviceManager::MaxUnits,
                 1 + DeviceManager::NewUnitBurst + DeviceManager::MaxNewUnitsPerSecond * (seconds + 1));
        QVERIFY2(units <= bound, qPrintable(QStringLiteral("%1 units in %2 s").arg(units).arg(seconds)));
        QVERIFY(units > 1);
        QVERIFY(log.anyLineStartsWith(
            QStringLiteral("DeviceManager::onFoundUdpDevice(): the unit list is full (")));
        // One refusal line a second at most.
        const int refusals =
            log.matching(QStringLiteral(" ignored")).filter(QStringLiteral("new unit")).size();
        QVERIFY2(refusals <= seconds + 1,
                 qPrintable(QStringLiteral("%1 lines in %2 s").arg(refusals).arg(seconds)));
        QVERIFY2(threadCount() <= threadsBefore + 2,
                 qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(threadsBefore)));
        // Each unit, made-up or not, holds its link and, once connected, its store: a
        // bounded amount. (Under the address sanitizer the heap is not glibc's: not
        // measured then.)
#ifndef ZOR_ADDRESS_SANITIZED
        const qint64 grownKiB = heapInUseKiB() - heapBefore;
        QVERIFY2(grownKiB <= qint64(units) * kMaxKiBPerUnit,
                 qPrintable(QStringLiteral("%1 KiB for %2 units").arg(grownKiB).arg(units)));
#endif
    }
};

ZOR_TEST_MAIN(TestAnnouncementFlood)
#include "tst_announcementflood.moc"
