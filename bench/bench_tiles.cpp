// Cost of one meter tick in the main window: 500 units, each with a new level block,
// reach the all-units panel's tiles, and the window repaints what changed. The panel
// lies in a scroll area as in the main window; the view shows a given number of tile
// rows (0: all of them), scrolled to the top or to the middle of the list.
#include "BenchSupport.h"
#include "groups/widgets/AllUnitsGroupWidget.h"
#include "groups/widgets/DropdownArea.h"
#include "store/ImageResources.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kUnits = 500;
constexpr int kRowHeight = 86;
constexpr int kHeaderHeight = 70;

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
        panel = new AllUnitsGroupWidget;
        scrollArea.setWidget(panel);
        scrollArea.setWidgetResizable(false);
        scrollArea.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panel->expand();
        panel->adjustSize();
        scrollArea.show();
        QCoreApplication::processEvents();
    }

    // rows 0: the whole panel is in view. middle: scrolled to the middle of the list.
    void view(int rows, bool middle)
    {
        const int height = rows > 0 ? kHeaderHeight + rows * kRowHeight : panel->height();
        scrollArea.resize(panel->width() + 2 * scrollArea.frameWidth() + 20,
                          height + 2 * scrollArea.frameWidth());
        QCoreApplication::processEvents();
        QScrollBar* bar = scrollArea.verticalScrollBar();
        bar->setValue(middle ? bar->maximum() / 2 : 0);
        QCoreApplication::processEvents();
    }

    QScrollArea scrollArea;
    AllUnitsGroupWidget* panel = nullptr;
};

// One window for all benchmarks; it outlives the application object, so it is never freed.
Window& window()
{
    static Window* w = new Window;
    return *w;
}

// Arguments: dB added per tick (in thousandths; 0 repeats the same levels), tile rows in
// view (0: all), 1 to scroll to the middle of the list.
void levelTick(benchmark::State& state)
{
    Window& w = window();
    w.view(int(state.range(1)), state.range(2) != 0);
    AllUnitsGroupWidget& panel = *w.panel;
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
BENCHMARK(levelTick)
    ->Args({0, 10, 0})
    ->Args({1, 10, 0})
    ->Args({100, 10, 0})
    ->Args({100, 10, 1})
    ->Args({100, 0, 0})
    ->Unit(benchmark::kMicrosecond);

// A status change of one unit: header counts and that unit's tile.
void statusChange(benchmark::State& state)
{
    Window& w = window();
    w.view(10, false);
    Device* unit = DeviceManager::instance()->devices().at(kUnits / 2);
    for (auto _ : state) {
        unit->status().output1Mute = !unit->status().output1Mute;
        w.panel->updateDevice(unit);
    }
}
BENCHMARK(statusChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zorbench::runWidgetBenchmarks(argc, argv, zorbench::Messages::Quiet, initImageResources);
}
