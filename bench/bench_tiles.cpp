// Cost of one meter tick in the main window: 200 units, each with a new level block,
// reach the all-units panel's tiles, and the window repaints what changed.
#include "BenchSupport.h"
#include "groups/widgets/AllUnitsGroupWidget.h"
#include "groups/widgets/DropdownArea.h"
#include "store/ImageResources.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kUnits = 200;

struct Window
{
    Window()
    {
        for (int i = 0; i < kUnits; ++i) {
            DeviceInfo info;
            info.mac = QStringLiteral("bench-%1").arg(i);
            info.name = QStringLiteral("Unit %1").arg(i);
            info.ip = QStringLiteral("127.0.0.1");
            DeviceManager::instance()->addDevice(info)->status().online = true;
        }
        panel.expand();
        panel.show();
        QCoreApplication::processEvents();
    }
    AllUnitsGroupWidget panel;
};

// One window for all benchmarks; it outlives the application object, so it is never freed.
Window& window()
{
    static Window* w = new Window;
    return *w;
}

// step: dB added per tick; 0 repeats the same levels.
void levelTick(benchmark::State& state)
{
    AllUnitsGroupWidget& panel = window().panel;
    const QList<Device*> units = DeviceManager::instance()->devices();
    const double step = state.range(0) / 1000.0;
    double phase = 0;
    for (auto _ : state) {
        phase += step;
        for (int i = 0; i < units.size(); ++i) {
            DeviceGainLevels& levels = units.at(i)->status().levels;
            levels.levels[10] = float(-20 + 15 * std::sin(phase + i * 0.01));
            levels.levels[11] = float(-20 + 15 * std::cos(phase + i * 0.01));
            panel.updateDeviceLevels(units.at(i));
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(levelTick)->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// A status change of one unit: header counts and that unit's tile.
void statusChange(benchmark::State& state)
{
    AllUnitsGroupWidget& panel = window().panel;
    Device* unit = DeviceManager::instance()->devices().at(kUnits / 2);
    for (auto _ : state) {
        unit->status().output1Mute = !unit->status().output1Mute;
        panel.updateDevice(unit);
    }
}
BENCHMARK(statusChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zorbench::runWidgetBenchmarks(argc, argv, zorbench::Messages::Quiet, initImageResources);
}
