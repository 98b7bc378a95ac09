// Many units at once, on loopback: N simulated units (one TCP server each) are announced
// to a unit list directly; reported are the time until all N are online with their
// whole state processed, the resident memory per unit, the threads and CPU the
// connected units cost while idle, and (Google Benchmark) the time to process one
// whole-state reply and one interface check. Also the memory that 1024 units cost
// that are announced but never reached (their connections are refused).
//
//   bench_units            N = 10, 100 and 500, then the micro benchmarks
//   bench_units 250        one run with N = 250, then the micro benchmarks

#include "SimulatedUnit.h"
#include "protocol/CmdReceiver.h"
#include "protocol/CmdSender.h"
#include "protocol/WireRecords.h"
#include "store/DeviceDataController.h"
#include "store/IncomingCmdHandler.h"
#include "store/SubjectStore.h"
#include "units/CheckNetworkInterfaceTimer.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

using zortest::SimulatedUnit;

namespace {

// The MAC address of the i-th made-up unit under the given three-byte prefix.
QString unitMac(const char* prefix, int i)
{
    // Appends the low three bytes of i as two-digit hex under the prefix. For example,
    // unitMac("02:00:00", 258) gives 02:00:00:00:01:02, since 258 is 0x102.
    return QStringLiteral("%1:%2:%3:%4")
        .arg(QLatin1String(prefix))
        .arg(i >> 16, 2, 16, QLatin1Char('0'))
        .arg((i >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(i & 0xFF, 2, 16, QLatin1Char('0'));
}

// Installed in main, so every Qt message costs only its formatting and this call.
void noOpHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

// A whole-state reply body as a unit sends it: the fixed part with names, addresses,
// versions and mid-range parameter values, then the unit ID.
QByteArray deviceInitBody()
{
    DeviceInitData init;
    TextField::assign(init.presetInfo.name, "Live Show");
    init.presetInfo.index = 4;
    init.presetAccess.userAccessRights = 3;
    init.modes.currentModeType = 1;
    TextField::assign(init.network.ipAddress, "127.0.0.1");
    TextField::assign(init.network.subnetMask, "255.0.0.0");
    init.dsp.operatingMode = 1;
    for (int i = 0; i < 8; ++i) {
        init.dsp.mixerInputs[i].level = -6.0f;
        TextField::assign(init.dsp.mixerInputs[i].name, "Source");
    }
    for (DspEqBand& band : init.dsp.inputEqBands) {
        band.frequency = 1000;
        band.dBgain = 1.5f;
        band.qFactor = 0.7f;
    }
    for (DspEqBand& band : init.dsp.outputEqBands) {
        band.frequency = 2000;
        band.dBgain = -1.5f;
        band.qFactor = 1.4f;
    }
    TextField::assign(init.versions.mcuVersion, "1.4.2");
    TextField::assign(init.versions.dspVersion, "2.0.1");
    // This ID is what BM_SynDeviceInitReply later expects to find in the store under DeviceID.
    init.deviceId = "ZOR-SIM-000001";
    return toBytes(init);
}

// Reads a line such as "VmRSS:  12345 kB" and returns the first number after the colon. That is
// KiB for memory fields and a plain count for Threads. It returns -1 if the file cannot be opened
// or the field is absent.
qint64 statusKiB(const char* field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Sums user and system time; RUSAGE_THREAD limits it to the calling thread.
double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Raises the soft descriptor limit to the hard one. Each unit holds at least a listening socket
// and the unit list's connection, so hundreds of units can exceed a low soft limit.
void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Runs the event loop until done() holds (checked every 10 ms) or the time is up.
bool runFor(int ms, const std::function<bool()>& done)
{
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    // done() is checked once before the loop, so a condition that already holds returns without
    // running it. The time limit is checked only on the 10 ms ticks. An always-false predicate
    // turns this into a wait that keeps processing events.
    bool finished = done();
    QTimer check;
    check.setInterval(10);
    QObject::connect(&check, &QTimer::timeout, &loop, [&]() {
        finished = done();
        if (finished || timer.elapsed() > ms)
            loop.quit();
    });
    if (!finished) {
        check.start();
        loop.exec();
    }
    return finished;
}

void scaleRun(int count)
{
    const QByteArray initBody = deviceInitBody();
    const QByteArray names(1600, 'n');

    std::vector<std::unique_ptr<SimulatedUnit>> units;
    units.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        auto unit = std::make_unique<SimulatedUnit>();
        // On failure the run is abandoned; the units made so far are destroyed with the vector.
        if (!unit->listen()) {
            std::printf("N=%d: simulated unit %d cannot listen\n", count, i);
            return;
        }
        // Replies are set before any connection exists, so the first requests are answered.
        unit->setAttributeReply(Uid(25, 0, 0, 0), initBody);
        unit->setControlReply(18, names);
        unit->setAttributeReply(Uid(27, 0, 0, 0), QByteArray("Unit\0", 5));
        units.push_back(std::move(unit));
    }

    // Sampled after the simulated units exist, so the RSS and thread differences cover the unit
    // list and its devices, not the servers.
    const qint64 rssBefore = statusKiB("VmRSS");
    const qint64 threadsBefore = statusKiB("Threads");
    auto manager = std::make_unique<DeviceManager>();
    int initsDone = 0;
    QElapsedTimer clock;
    clock.start();
    QList<DeviceInfo> infos;
    for (int i = 0; i < count; ++i) {
        DeviceInfo info;
        info.mac = unitMac("02:00:00", i);
        info.name = QStringLiteral("Unit %1").arg(i);
        info.ip = SimulatedUnit::address();
        info.port = units[size_t(i)]->port();
        // addDevice only builds the device. Connecting starts with onFoundUdpDevice below, so
        // builtMs and rssBuilt measure unconnected units.
        Device* device = manager->addDevice(info);
        // Connected after the unit's own handler: runs once the reply is processed.
        QObject::connect(device->cmdReceiver(), &CmdReceiver::gotAttributeData, device->cmdReceiver(),
                         [&initsDone](Uid uid, uint8_t*, int) {
                             // Counts whole-state replies. The wait needs at least count of them
                             // and also every device online.
                             if (uid.cmd == 25)
                                 ++initsDone;
                         });
        infos << info;
    }
    const qint64 builtMs = clock.elapsed();
    const qint64 rssBuilt = statusKiB("VmRSS");
    for (DeviceInfo& info : infos)
        manager->onFoundUdpDevice(&info);
    const qint64 startMs = clock.elapsed();
    const QList<Device*> devices = manager->devices();
    // On timeout allDone is false; the times are still printed, marked NOT ALL DONE.
    const bool allDone = runFor(60000, [&]() {
        if (initsDone < count)
            return false;
        for (const Device* device : devices) {
            if (!device->status().online)
                return false;
        }
        return true;
    });
    const qint64 onlineMs = clock.elapsed();
    const qint64 rssOnline = statusKiB("VmRSS");
    const qint64 threadsOnline = statusKiB("Threads");

    // Idle: heartbeats and interface checks only.
    const double cpuStart = cpuSeconds();
    // Taken on the main thread. The process total minus this is reported as the check threads'
    // share.
    const double mainStart = cpuSeconds(RUSAGE_THREAD);
    QElapsedTimer idle;
    idle.start();
    runFor(6000, []() { return false; });
    const double idleCpu = cpuSeconds() - cpuStart;
    const double idleMain = cpuSeconds(RUSAGE_THREAD) - mainStart;
    const double idleSeconds = double(idle.elapsed()) / 1000.0;

    // Percentages are CPU seconds over wall seconds. For example, 0.3 s of CPU in a 6 s window
    // prints 5.0 %.
    std::printf("N=%4d  %s in %6lld ms (building %lld ms, announcing %lld ms)\n"
                "        RSS/unit %6.1f KiB (built, unconnected %6.1f KiB)  threads +%lld  "
                "idle CPU %5.1f %% of one core (GUI thread %4.1f %%, check threads %4.1f %%)\n",
                count, allDone ? "all online, state processed" : "NOT ALL DONE",
                static_cast<long long>(onlineMs), static_cast<long long>(builtMs),
                static_cast<long long>(startMs - builtMs), double(rssOnline - rssBefore) / count,
                double(rssBuilt - rssBefore) / count, static_cast<long long>(threadsOnline - threadsBefore),
                100.0 * idleCpu / idleSeconds, 100.0 * idleMain / idleSeconds,
                100.0 * (idleCpu - idleMain) / idleSeconds);
    std::fflush(stdout);

    // The unit list is destroyed while the simulated units it connects to still exist.
    manager.reset();
    units.clear();
    QCoreApplication::processEvents();
}

// Units announced where nothing listens: every connection is refused, so the units stay
// offline for good, as made-up announcements leave them.
void unreachedRun(int count)
{
    // Binding port 0 picks a free port. Closing it at once leaves a port where connections are
    // refused.
    QTcpServer gone;
    gone.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 refusingPort = gone.serverPort();
    gone.close();

    QCoreApplication::processEvents();
    const qint64 rssBefore = statusKiB("VmRSS");
    // mallinfo2().uordblks is the heap in use. Unlike RSS, it excludes freed pages the allocator
    // keeps.
    const size_t heapBefore = mallinfo2().uordblks;
    auto manager = std::make_unique<DeviceManager>();
    manager->setUnitLimits(count, count);
    for (int i = 0; i < count; ++i) {
        DeviceInfo info;
        info.mac = unitMac("02:00:01", i);
        info.name = QStringLiteral("Unreached %1").arg(i);
        info.ip = SimulatedUnit::address();
        info.port = refusingPort;
        // Unlike scaleRun, units are created by the announcement itself, without addDevice first.
        manager->onFoundUdpDevice(&info);
    }
    const QList<Device*> devices = manager->devices();
    const bool allRefused = runFor(30000, [&]() {
        for (const Device* device : devices) {
            if (!device->networkController()->isUnconnected())
                return false;
        }
        return true;
    });
    // A further 500 ms of event processing before memory is sampled.
    runFor(500, []() { return false; });
    const qint64 rssAfter = statusKiB("VmRSS");
    const size_t heapAfter = mallinfo2().uordblks;
    std::printf("never reached, N=%4d (%s): RSS +%.1f MiB (%.1f KiB/unit), heap in use +%.1f MiB "
                "(%.1f KiB/unit)\n",
                devices.size(), allRefused ? "all refused" : "NOT ALL REFUSED",
                double(rssAfter - rssBefore) / 1024.0, double(rssAfter - rssBefore) / count,
                double(heapAfter - heapBefore) / (1024.0 * 1024.0),
                double(heapAfter - heapBefore) / 1024.0 / count);
    std::fflush(stdout);
    manager.reset();
    QCoreApplication::processEvents();
}

// What the per-unit threads alone cost: count threads, each running the interface check
// of an unconnected link every 2000 ms, as a connected unit's thread does.
void threadRun(int count)
{
    const qint64 rssBefore = statusKiB("VmRSS");
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::unique_ptr<CheckNetworkInterfaceTimer>> checks;
    for (int i = 0; i < count; ++i) {
        auto thread = std::make_unique<QThread>();
        auto check = std::make_unique<CheckNetworkInterfaceTimer>();
        check->setInterval(CheckNetworkInterfaceTimer::DefaultIntervalMs);
        QObject::connect(check.get(), &QTimer::timeout, check.get(),
                         &CheckNetworkInterfaceTimer::checkNetworkInterface);
        // Moving the timer makes its timeouts, and so the checks, run on that thread. Starting it
        // from the started signal starts it from within its own thread.
        check->moveToThread(thread.get());
        QObject::connect(thread.get(), &QThread::started, check.get(), QOverload<>::of(&QTimer::start));
        QObject::connect(thread.get(), &QThread::finished, check.get(), &QTimer::stop);
        thread->start();
        threads.push_back(std::move(thread));
        checks.push_back(std::move(check));
    }
    runFor(500, []() { return false; });
    const qint64 rssRunning = statusKiB("VmRSS");
    const double cpuStart = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    runFor(6000, []() { return false; });
    const double cpu = cpuSeconds() - cpuStart;
    // CPU seconds times 1000 over elapsed milliseconds, times 100, gives percent of one core.
    std::printf("threads only, N=%4d: RSS/thread %5.1f KiB, CPU %4.1f %% of one core\n", count,
                double(rssRunning - rssBefore) / count, 100.0 * cpu * 1000.0 / double(idle.elapsed()));
    std::fflush(stdout);
    // Each thread is stopped and joined before the vectors destroy the timers and threads.
    for (auto& thread : threads) {
        thread->quit();
        thread->wait();
    }
}

// One unit's data path without a socket; replies are fed to its receiver.
struct DataPath
{
    // Members are built in declaration order, so link and store must stay declared before
    // controller, which takes both. Port 1 is never connected; frames are fed directly to the
    // receiver.
    DataPath()
        : link(SimulatedUnit::address(), 1)
        , store(QStringLiteral("02:00:00:00:00:01"))
        , controller(&store, link.cmdSender())
    {
        controller.setDeviceRecords(&info, &status);
        // The handler routes what the receiver decodes to the controller, which writes into the
        // store.
        handler.init(link.cmdReceiver(), &controller);
    }
    NetworkController link;
    SubjectStore store;
    DeviceDataController controller;
    IncomingCmdHandler handler;
    DeviceInfo info;
    DeviceStatus status;
};

void BM_SynDeviceInitReply(benchmark::State& state)
{
    const bool debugOn = state.range(0) != 0;
    // Argument 1 leaves the rules empty, so debug lines are produced and go to the no-op handler.
    // Argument 0 turns them off, so the pair shows the cost of logging.
    QLoggingCategory::setFilterRules(debugOn ? QString() : QStringLiteral("*.debug=false"));
    const QByteArray frame = SimulatedUnit::attributeFrame(Uid(25, 0, 0, 0), deviceInitBody());
    DataPath path;
    for (auto _ : state)
        path.link.cmdReceiver()->receiveData(frame);
    // Confirms the frame reached the store. Otherwise the timing would measure a path that dropped
    // the reply.
    if (path.store.stringValue(QStringLiteral("DeviceID")) != QLatin1String("ZOR-SIM-000001"))
        state.SkipWithError("reply not processed");
    // Restores default rules so later benchmarks run with debug output on.
    QLoggingCategory::setFilterRules(QString());
    state.SetLabel(debugOn ? "debug lines to a no-op handler" : "debug output off");
}
BENCHMARK(BM_SynDeviceInitReply)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// What one unit's interface-check thread does every 2000 ms.
void BM_InterfaceCheckTick(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckNetworkInterfaceTimer::systemInterfaces());
}
BENCHMARK(BM_InterfaceCheckTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    // Done before any socket is opened.
    raiseOpenFileLimit();
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(noOpHandler);

    // Numbers are unit counts; everything else goes to Google Benchmark.
    QList<int> counts;
    // argv[0] stays first because Google Benchmark expects the program name there.
    std::vector<char*> benchArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        // Only positive integers become unit counts; "0", "-5" or a flag go to Google Benchmark.
        const int n = QByteArray(argv[i]).toInt(&ok);
        if (ok && n > 0)
            counts << n;
        else
            benchArgs.push_back(argv[i]);
    }
    if (counts.isEmpty())
        counts = {10, 100, 500};
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    std::printf("open-file limit %llu; idle window 6 s; debug lines go to a no-op handler\n",
                static_cast<unsigned long long>(limit.rlim_cur));
    // The unreached run uses the manager's largest unit count, before any connected run.
    unreachedRun(DeviceManager::MaxUnits);
    for (int n : counts)
        scaleRun(n);
    // Uses the last count, so the default arguments run 500 threads.
    threadRun(counts.last());

    int benchArgc = int(benchArgs.size());
    // Initialize parses its flags from the remaining arguments.
    benchmark::Initialize(&benchArgc, benchArgs.data());
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
