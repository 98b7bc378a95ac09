// The whole program against many units, measured from outside its code paths: the real
// discovery, links, unit list and main window (offscreen) run in one process, the
// simulated units in another, all on 127.0.0.1. Every simulated unit announces itself
// once a second to the discovery port, answers the whole-state request and sends its
// meter record 20 times a second.
//
//   bench_scale                       N = 10, 100, 200 and 500, then the one-link flood
//   bench_scale 200 500               only these N, then the flood
//   bench_scale --seconds 10 ...      shorter steady state (default 30 s)
//   bench_scale --no-meters ...       units send no meter records
//
// For every N, one program process reports: the time from the simulator's start until
// all N units are online with their whole state taken in; the program's CPU time (user
// and system, all its threads, from getrusage) over the steady state as a percentage of
// one core, and per meter frame; the growth of resident memory per unit; the longest
// time the event loop was away (between the ticks of a 5 ms timer) while the units came
// online and over the steady state. Beside it, over
// the same steady state, the floor: a plain epoll process (EpollFloor.h, no Qt) connected
// to the same simulated units that only reads and discards their frames; the ratio of
// the two CPU figures is the program's cost of handling the frames. The flood
// run connects one unit that writes meter frames as fast as the link takes them and
// counts the level blocks that reach the unit's status.
//
// The program process logs as the program does; its log goes to /dev/null. Binds the
// discovery port: do not run it next to tests that bind it.

#include "EpollFloor.h"
#include "SimUnitWire.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "app/Startup.h"
#include "groups/model/GroupManager.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMeterHz = 20;
constexpr int kSliceMs = 5; // the simulator spreads its units over slices of this length
constexpr int kMeterFrameBytes = 16 + 4 + 48 + 8;
const char kMacPrefix[] = "scale-";

void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

qint64 residentKiB()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// ---- the simulated units (their own process) ----

using simwire::announcementBody;
using simwire::frame;
using simwire::kDiscoveryPort;
using simwire::putLE;
using simwire::wholeState;

QByteArray meterFrame(double phase)
{
    QByteArray record(48, '\0');
    for (int i = 0; i < 12; ++i) {
        const float level = float(-20 + 16 * std::sin(phase + i));
        quint32 bits;
        std::memcpy(&bits, &level, sizeof bits);
        putLE(record, 4 * i, bits);
    }
    return frame(5, QByteArray("\x14\x00\x00\x00", 4) + record);
}

// One connection to a simulated unit: its frames are read, the whole-state request is
// answered.
class SimClient : public QObject
{
public:
    explicit SimClient(QTcpSocket* socket)
        : QObject(socket)
        , m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpSocket* socket() const { return m_socket; }

private:
    void onReadyRead()
    {
        m_buffer += m_socket->readAll();
        quint16 type = 0;
        QByteArray body;
        while (simwire::takeFrame(m_buffer, type, body)) {
            const QByteArray uid = body.left(4);
            if (type == 2 && uid == QByteArray("\x19\x00\x00\x00", 4))
                m_socket->write(frame(5, uid + wholeState()));
        }
    }

    QTcpSocket* m_socket;
    QByteArray m_buffer;
};

class SimUnit : public QObject
{
public:
    // The program and the floor.
    static constexpr int kMaxClients = 2;

    explicit SimUnit(int index)
        : m_index(index)
    {
        m_server.listen(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Another program on this machine may hear the announcements too: the
                // first connections keep the unit, later ones are closed.
                if (connectedClients() >= kMaxClients) {
                    socket->abort();
                    socket->deleteLater();
                    continue;
                }
                m_clients.append(new SimClient(socket));
            }
        });
    }

    QByteArray announcement() const
    {
        const QByteArray id = QByteArray::number(m_index);
        return frame(4,
                     announcementBody("Unit " + id, QByteArray(kMacPrefix) + id, m_server.serverPort(), 1));
    }

    // To every connection.
    void send(const QByteArray& bytes)
    {
        for (const QPointer<SimClient>& client : qAsConst(m_clients)) {
            if (client && client->socket()->state() == QAbstractSocket::ConnectedState)
                client->socket()->write(bytes);
        }
    }

    quint16 port() const { return m_server.serverPort(); }
    // The first connection still open, or null.
    QTcpSocket* client() const
    {
        for (const QPointer<SimClient>& client : m_clients) {
            if (client && client->socket()->state() == QAbstractSocket::ConnectedState)
                return client->socket();
        }
        return nullptr;
    }

private:
    int connectedClients()
    {
        m_clients.removeAll(nullptr);
        int n = 0;
        for (const QPointer<SimClient>& client : qAsConst(m_clients))
            n += client->socket()->state() == QAbstractSocket::ConnectedState;
        return n;
    }

    int m_index;
    QTcpServer m_server;
    QList<QPointer<SimClient>> m_clients;
};

int runSimulator(int count, bool meters)
{
    std::vector<std::unique_ptr<SimUnit>> units;
    for (int i = 0; i < count; ++i)
        units.push_back(std::make_unique<SimUnit>(i));
    QUdpSocket udp;
    const int slices = 1000 / kSliceMs;
    const int meterSlices = 1000 / kMeterHz / kSliceMs;
    long tick = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Unit i announces in slice i of every second and sends meters in slice i of
        // every meter period, so the traffic is spread as from independent units.
        for (int i = int(tick % slices); i < count; i += slices)
            udp.writeDatagram(units[size_t(i)]->announcement(), QHostAddress(QHostAddress::LocalHost),
                              kDiscoveryPort);
        if (meters) {
            const QByteArray bytes = meterFrame(tick * 0.05);
            for (int i = int(tick % meterSlices); i < count; i += meterSlices)
                units[size_t(i)]->send(bytes);
        }
        ++tick;
    });
    timer.start(kSliceMs);
    std::printf("ready");
    for (const auto& unit : units)
        std::printf(" %u", unit->port());
    std::printf("\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// One unit that writes meter frames as fast as its link takes them.
int runFlooder()
{
    SimUnit unit(0);
    QByteArray chunk;
    for (int i = 0; i < 1024; ++i)
        chunk += meterFrame(i * 0.1);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        QTcpSocket* client = unit.client();
        if (!client || client->property("flooding").toBool())
            return;
        client->setProperty("flooding", true);
        auto refill = [client, &chunk] {
            while (client->bytesToWrite() < 4 * 1024 * 1024)
                client->write(chunk);
        };
        QObject::connect(client, &QTcpSocket::bytesWritten, client, refill);
        refill();
    });
    check.start(10);
    std::printf("port %u\n", unit.port());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// ---- the program (its own process per run) ----

// Runs the event loop until done() holds (checked every 10 ms) or the time is up.
bool runUntil(int ms, const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(10);
    if (done())
        return true;
    loop.exec();
    return done();
}

// The longest gap between the ticks of a 5 ms timer: how long the event loop was away.
class GapWatch
{
public:
    GapWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longestMs = qMax(m_longestMs, now - m_lastMs);
            m_lastMs = now;
        });
        restart();
        m_timer.start(5);
    }
    void restart()
    {
        m_clock.start();
        m_lastMs = 0;
        m_longestMs = 0;
    }
    qint64 longestMs() const { return m_longestMs; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    qint64 m_longestMs = 0;
};

bool isReady(Device* device)
{
    return device->status().online && !device->subjectStore()->firmwareVersion().isNull();
}

std::unique_ptr<QProcess> startChild(const QStringList& arguments, QByteArray* firstLine)
{
    auto process = std::make_unique<QProcess>();
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QCoreApplication::applicationFilePath(), arguments);
    if (!process->waitForStarted(10000))
        return nullptr;
    while (!process->canReadLine()) {
        if (!process->waitForReadyRead(30000))
            return nullptr;
    }
    *firstLine = process->readLine().trimmed();
    return process;
}

// The floor process: connects to every port, reads and discards; on a line on its
// standard input it measures for the given seconds and prints "floor <CPU %> <meter
// frames/s>" (it asks for nothing, so all it gets are meter frames).
int runFloor(int seconds, const QStringList& ports)
{
    zorbench::EpollFloor floor;
    for (const QString& port : ports) {
        if (!floor.connectTo(quint16(port.toUInt())))
            return 1;
    }
    std::printf("connected %d\n", floor.connections());
    std::fflush(stdout);
    floor.watchStop(STDIN_FILENO);
    floor.runFor(600000); // until told to measure
    char line[16];
    if (read(STDIN_FILENO, line, sizeof line) <= 0)
        return 1;
    floor.forgetStop(STDIN_FILENO);
    const auto start = std::chrono::steady_clock::now();
    const double cpuBefore = zorbench::EpollFloor::cpuSeconds();
    const long long bytes = floor.runFor(seconds * 1000);
    const double cpu = zorbench::EpollFloor::cpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("floor %.2f %.0f\n", 100.0 * cpu / wall, double(bytes) / kMeterFrameBytes / wall);
    std::fflush(stdout);
    return 0;
}

void startProgram(zortest::TestEnvironment& environment, QApplication& app)
{
    environment.setUp();
    setUpApplication(app);
    AppContext::instance()->groupManager()->setGroupFilePath(environment.path() +
                                                             QStringLiteral("/groups.config"));
    beginStart();
    runUntil(500, [] { return false; });
}

int runProgram(int count, bool meters, int seconds)
{
    const qint64 baseKiB = residentKiB();
    QByteArray line;
    QStringList arguments{QStringLiteral("--simulate"), QString::number(count)};
    if (!meters)
        arguments << QStringLiteral("--no-meters");
    QElapsedTimer clock;
    clock.start();
    GapWatch gaps;
    std::unique_ptr<QProcess> simulator = startChild(arguments, &line);
    if (!simulator || !line.startsWith("ready"))
        return 1;
    QStringList floorArguments{QStringLiteral("--floor"), QString::number(seconds)};
    for (const QByteArray& port : line.split(' ').mid(1))
        floorArguments << QString::fromLatin1(port);
    QByteArray floorLine;
    std::unique_ptr<QProcess> floor = startChild(floorArguments, &floorLine);
    if (!floor)
        return 1;
    auto ready = [count] {
        int n = 0;
        for (Device* device : DeviceManager::instance()->devices())
            n += device->info().mac.startsWith(QLatin1String(kMacPrefix)) && isReady(device);
        return n;
    };
    // Starting the floor blocks this thread: the gaps are watched from its end.
    gaps.restart();
    const bool allOnline = runUntil(120000, [&] { return ready() >= count; });
    const double onlineMs = clock.nsecsElapsed() / 1e6;
    const qint64 onlineGapMs = gaps.longestMs();
    // Settle, then measure the steady state, the floor over the same time.
    runUntil(2000, [] { return false; });
    floor->write("go\n");
    floor->waitForBytesWritten(1000);
    const double cpuBefore = cpuSeconds();
    clock.restart();
    gaps.restart();
    runUntil(seconds * 1000, [] { return false; });
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const qint64 steadyGapMs = gaps.longestMs();
    const qint64 rssKiB = residentKiB();
    const int online = ready();
    floor->waitForFinished(10000);
    const QList<QByteArray> floorResult = floor->readAll().trimmed().split(' ');
    simulator->kill();
    simulator->waitForFinished(5000);

    // The frames that reached the floor came to the program too.
    const double frames = floorResult.value(2).toDouble() * wall;
    std::printf("%d %s %.0f %.2f %.1f %.2f %d %s %.0f %lld %lld\n", count, allOnline ? "ok" : "incomplete",
                onlineMs, 100.0 * cpu / wall, frames > 0 ? 1e6 * cpu / frames : 0.0,
                double(rssKiB - baseKiB) / count, online, floorResult.value(1, "0").constData(),
                frames / wall, onlineGapMs, steadyGapMs);
    return 0;
}

int runFlood(int seconds)
{
    QByteArray line;
    std::unique_ptr<QProcess> flooder = startChild({QStringLiteral("--flooder")}, &line);
    if (!flooder || !line.startsWith("port "))
        return 1;
    DeviceInfo info;
    info.mac = QStringLiteral("scale-flood");
    info.name = QStringLiteral("Flood");
    info.ip = QStringLiteral("127.0.0.1");
    info.port = quint16(line.mid(5).toUInt());
    Device* device = DeviceManager::instance()->addDevice(info);
    long long blocks = 0;
    QObject::connect(device, &Device::deviceGainLevelsChanged, device, [&blocks] { ++blocks; });
    device->connectIfUnconnected();
    runUntil(10000, [&] { return blocks > 1000; });
    const long long before = blocks;
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runUntil(seconds * 1000, [] { return false; });
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const double frames = double(blocks - before);
    flooder->kill();
    flooder->waitForFinished(5000);
    std::printf("flood %.3f %.2f %.1f\n", frames / wall / 1e6, frames > 0 ? 1e6 * cpu / frames : 0.0,
                100.0 * cpu / wall);
    return 0;
}

// Runs one program process and returns its result line.
QByteArray runChildProgram(const QStringList& arguments)
{
    QProcess program;
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QCoreApplication::applicationFilePath(), arguments);
    program.waitForFinished(-1);
    return program.readAllStandardOutput().trimmed().split('\n').value(0);
}

int runAll(const QList<int>& counts, bool meters, int seconds)
{
    std::printf("steady state %d s, meters %s; CPU = user+system time of the program process / wall "
                "time\n",
                seconds, meters ? "at 20 Hz per unit" : "off");
    std::printf("%6s %10s %12s %12s %8s %10s %14s %12s %10s %10s\n", "units", "online ms", "program CPU%",
                "floor CPU%", "ratio", "frames/s", "us per frame", "KiB per unit", "gap on ms", "gap run ms");
    for (int n : counts) {
        QStringList arguments{QStringLiteral("--program"), QString::number(n), QStringLiteral("--seconds"),
                              QString::number(seconds)};
        if (!meters)
            arguments << QStringLiteral("--no-meters");
        const QList<QByteArray> f = runChildProgram(arguments).split(' ');
        if (f.size() < 11) {
            std::printf("%6d failed\n", n);
            continue;
        }
        const double floorCpu = f[7].toDouble();
        std::printf("%6d %10s %12s %12s %8.2f %10s %14s %12s %10s %10s%s\n", n, f[2].constData(),
                    f[3].constData(), f[7].constData(), floorCpu > 0 ? f[3].toDouble() / floorCpu : 0.0,
                    f[8].constData(), f[4].constData(), f[5].constData(), f[9].constData(), f[10].constData(),
                    (f[1] == "ok" ? QByteArray() : "  (" + f[6] + " online)").constData());
        std::fflush(stdout);
    }
    const QList<QByteArray> f =
        runChildProgram({QStringLiteral("--flood"), QStringLiteral("--seconds"), QStringLiteral("5")})
            .split(' ');
    if (f.size() >= 4)
        std::printf(
            "one link flooded with meter frames: %s M frames/s, %s us CPU per frame, %s %% of a core\n",
            f[1].constData(), f[2].constData(), f[3].constData());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    raiseOpenFileLimit();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool meters = !args.contains(QStringLiteral("--no-meters"));
    int seconds = 30;
    if (int at = args.indexOf(QStringLiteral("--seconds")); at >= 0)
        seconds = qMax(1, args.value(at + 1).toInt());

    if (args.value(0) == QLatin1String("--simulate")) {
        QCoreApplication app(argc, argv);
        return runSimulator(args.value(1).toInt(), meters);
    }
    if (args.value(0) == QLatin1String("--floor"))
        return runFloor(qMax(1, args.value(1).toInt()), args.mid(2));
    if (args.value(0) == QLatin1String("--flooder")) {
        QCoreApplication app(argc, argv);
        return runFlooder();
    }
    if (args.value(0) == QLatin1String("--program") || args.value(0) == QLatin1String("--flood")) {
        zortest::TestEnvironment environment;
        prepareApplication();
        QApplication app(argc, argv);
        startProgram(environment, app);
        if (args.value(0) == QLatin1String("--flood"))
            return runFlood(seconds);
        return runProgram(args.value(1).toInt(), meters, seconds);
    }

    QCoreApplication app(argc, argv);
    QList<int> counts;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--seconds")) {
            ++i;
            continue;
        }
        bool ok = false;
        const int n = args.at(i).toInt(&ok);
        if (ok && n > 0)
            counts << n;
    }
    if (counts.isEmpty())
        counts = {10, 100, 200, 500};
    return runAll(counts, meters, seconds);
}
