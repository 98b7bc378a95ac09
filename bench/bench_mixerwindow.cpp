// The mixer window showing a simulated unit on 127.0.0.1 that answers at once: the
// whole-state request with a full state block, the preset-name request with 100 names.
//   BM_ShowDevice: from showDevice until the window is enabled with every page filled.
//   BM_SwitchUnits: showing the other of two units, each time until it is enabled.
// The counter "own_ms" is the time spent inside showDevice itself (the program's own
// share before the unit's answer).
//
// Run as  bench_mixerwindow 2>/dev/null  (the program logs to stderr).

#include "ShownUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "mixer/MixerWindow.h"
#include "protocol/Uid.h"
#include "store/ImageResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<zortest::ConnectedUnit> g_units[2];

void answerAtOnce(zortest::ConnectedUnit& unit)
{
    QByteArray state(1676, '\0');
    state.append(QByteArray("SIM-0001\0", 9));
    unit.sim.setAttributeReply(Uid(0x19, 0, 0, 0), state);
    QStringList names;
    for (int n = 1; n <= 100; ++n)
        names << QStringLiteral("Preset %1").arg(n);
    unit.sim.setControlReply(18, zortest::presetNamesReply(names));
}

// Shows the unit and runs the event loop until its load has ended; the time spent
// inside showDevice goes to own.
bool showAndWait(zortest::ConnectedUnit& unit, double& ownMs)
{
    MixerWindow* window = MixerWindow::instance();
    QElapsedTimer own;
    own.start();
    window->showDevice(unit.device);
    ownMs += double(own.nsecsElapsed()) / 1e6;
    QElapsedTimer limit;
    limit.start();
    while (window->isLoadingDevice()) {
        if (limit.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_ShowDevice(benchmark::State& state)
{
    double ownMs = 0;
    for (auto _ : state) {
        if (!showAndWait(*g_units[0], ownMs)) {
            state.SkipWithError("the unit's load did not end");
            break;
        }
    }
    state.counters["own_ms"] = benchmark::Counter(ownMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SwitchUnits(benchmark::State& state)
{
    double ownMs = 0;
    int next = 1;
    for (auto _ : state) {
        if (!showAndWait(*g_units[next], ownMs)) {
            state.SkipWithError("the unit's load did not end");
            break;
        }
        next = 1 - next;
    }
    state.counters["own_ms"] = benchmark::Counter(ownMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwitchUnits)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    zortest::TestEnvironment environment;
    QApplication app(argc, argv);
    environment.setUp();
    initImageResources();
    AppContext::instance();
    MixerWindow::instance()->show();
    for (int i = 0; i < 2; ++i) {
        g_units[i] = std::make_unique<zortest::ConnectedUnit>(QStringLiteral("Bench %1").arg(i + 1), 2);
        if (!g_units[i]->connect())
            return 1;
        answerAtOnce(*g_units[i]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_units[0].reset();
    g_units[1].reset();
    return 0;
}
