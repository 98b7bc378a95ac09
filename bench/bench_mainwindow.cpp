// The main window as the program runs it (offscreen unless QT_QPA_PLATFORM says otherwise),
// settings and group file in a temporary folder. Reported:
//   1. time from process start (and from main) to the main window's first paint, no units;
//   2. time to take in 200 units (tiles built) plus one level update per unit, repainted;
//   3. process CPU time / wall time while all 200 units get new levels at 20 Hz.
// Then (Google Benchmark) one level tick of all units through the unit list's signals.
//
// The program logs to stderr as usual; run it as  bench_mainwindow 2>/dev/null  (the
// cost of writing the lines is part of what is measured).

#include "TestMain.h"
#include "app/AppContext.h"
#include "app/Startup.h"
#include "groups/model/GroupManager.h"
#include "mainwindow/GlobalWindow.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kUnits = 200;
constexpr int kTickMs = 50;
constexpr int kCpuRunMs = 5000;

// Milliseconds since the kernel started this process.
double processAgeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray statText = stat.readAll();
    // Fields after the command name, which is in parentheses; start time is field 22.
    const QList<QByteArray> fields = statText.mid(statText.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields.at(19).toDouble();
    const double upSeconds = uptime.readAll().split(' ').value(0).toDouble();
    return (upSeconds - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Notes the first paint of any widget of the main window.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && qobject_cast<GlobalWindow*>(widget->window()))
                painted = true;
        }
        return false;
    }
};

GlobalWindow* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<GlobalWindow*>(widget))
            return window;
    }
    return nullptr;
}

QList<Device*> benchUnits()
{
    QList<Device*> units;
    for (Device* device : DeviceManager::instance()->devices()) {
        if (device->info().mac.startsWith(QLatin1String("bench-")))
            units << device;
    }
    return units;
}

// New output levels for every unit, announced as the unit's link does.
void levelTick(const QList<Device*>& units, double phase)
{
    for (int i = 0; i < units.size(); ++i) {
        DeviceGainLevels levels = units.at(i)->status().levels;
        levels.levels[10] = float(-20 + 19 * std::sin(phase + i * 0.05));
        levels.levels[11] = float(-20 + 19 * std::cos(phase + i * 0.05));
        units.at(i)->onLevelsReceived(&levels);
    }
}

void windowLevelTick(benchmark::State& state)
{
    const QList<Device*> units = benchUnits();
    double phase = 0;
    for (auto _ : state) {
        phase += 0.3;
        levelTick(units, phase);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(windowLevelTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    const double ageAtMain = processAgeMs();

    zortest::TestEnvironment environment;
    prepareApplication();
    QApplication app(argc, argv);
    environment.setUp();
    setUpApplication(app);
    AppContext::instance()->groupManager()->setGroupFilePath(environment.path() +
                                                             QStringLiteral("/groups.config"));

    // 1. Start-up until the main window is painted.
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    beginStart();
    QElapsedTimer guard;
    guard.start();
    while (!firstPaint.painted && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double toPaintFromMain = sinceMain.nsecsElapsed() / 1e6;
    app.removeEventFilter(&firstPaint);
    GlobalWindow* window = mainWindow();
    if (!firstPaint.painted || !window) {
        std::fprintf(stdout, "the main window was not painted\n");
        return 1;
    }
    std::fprintf(stdout, "1. main window painted: %.1f ms after main, %.1f ms after process start\n",
                 toPaintFromMain, ageAtMain < 0 ? -1.0 : ageAtMain + toPaintFromMain);
    // Let the queued rebuild after the first show run.
    QCoreApplication::processEvents();

    // 2. 200 units, then one level update each, repainted.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kUnits; ++i) {
        DeviceInfo info;
        info.mac = QStringLiteral("bench-%1").arg(i, 3, 10, QLatin1Char('0'));
        info.name = QStringLiteral("Unit %1").arg(i);
        info.ip = QStringLiteral("127.0.0.1");
        DeviceManager::instance()->addDevice(info);
    }
    // The tiles are built once the event loop runs.
    QCoreApplication::processEvents();
    const double addMs = clock.nsecsElapsed() / 1e6;
    const QList<Device*> units = benchUnits();
    for (Device* device : units) {
        device->status().online = true;
        device->onStatusChanged();
    }
    levelTick(units, 0.0);
    window->grab();
    QCoreApplication::processEvents();
    std::fprintf(
        stdout,
        "2. %d units taken in: %.1f ms (adding and tiles %.1f ms, online and levels and repaint %.1f ms)\n",
        kUnits, clock.nsecsElapsed() / 1e6, addMs, clock.nsecsElapsed() / 1e6 - addMs);

    // 3. Levels of every unit at 20 Hz.
    double phase = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        phase += 0.3;
        levelTick(units, phase);
    });
    QEventLoop loop;
    QTimer::singleShot(kCpuRunMs, &loop, &QEventLoop::quit);
    const double cpuBefore = cpuSeconds();
    clock.restart();
    ticker.start(kTickMs);
    loop.exec();
    ticker.stop();
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    std::fprintf(stdout, "3. %d units at %d Hz for %.1f s: CPU %.3f s, %.1f%% of one core\n", kUnits,
                 1000 / kTickMs, wall, cpu, 100.0 * cpu / wall);
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
