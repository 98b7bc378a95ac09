// Cost of one refresh tick of the mixer window's 32 meters (16 smoothing steps, 32
// levels pushed, the changed meters repainted), and of one value from the unit on the
// input mixer and levels pages.
#include "mixer/data/MixerData.h"
#include "sections/AudioLevelUiController.h"
#include "sections/InputUiController.h"
#include "sections/LevelsUiController.h"
#include "store/ImageResources.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_MixerWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Installed for the whole run in main, so every message the program writes is discarded and adds
// nothing but the call.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Each benchmark builds one of these: the mixer form on a shown main window, with one demo unit
// made the current device before the meter controller is created from the form and the manager.
struct Window
{
    Window()
    {
        initImageResources();
        ui.setupUi(&window);
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:00:01");
        info.isDemo = true;
        device = manager.addDevice(info);
        currentDevice = device;
        meters = std::make_unique<AudioLevelUiController>(&ui, &manager);
        window.show();
        // Lets the first show and polish happen here, so none of it is timed.
        QCoreApplication::processEvents();
    }
    // Clears the global so nothing points at the device once the manager is gone.
    ~Window() { currentDevice = nullptr; }

    QMainWindow window;
    Ui_MixerWindow ui;
    DeviceManager manager;
    Device* device = nullptr;
    std::unique_ptr<AudioLevelUiController> meters;
};

// step: dB the unit's levels move per tick; 0 holds them still (the display settles).
void meterTick(benchmark::State& state)
{
    Window all;
    // The argument is in hundredths: Arg(10) advances the phase 0.1 per tick, Arg(100) 1.0.
    const double step = state.range(0) / 100.0;
    double phase = 0;
    for (auto _ : state) {
        phase += step;
        DeviceGainLevels levels;
        for (int i = 0; i < DeviceGainLevels::LevelCount; ++i)
            levels.levels[i] = float(-20 + 15 * std::sin(phase + i));
        // Written straight into the unit's status; refreshTick reads it from there.
        all.device->status().levels = levels;
        all.meters->refreshTick();
        // Runs the repaints the tick posted, so they are part of the time.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(meterTick)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void incomingInputLevel(benchmark::State& state)
{
    Window all;
    MixerData data;
    InputUiController input(&all.ui, &data.inputMixerData);
    double dB = 0;
    for (auto _ : state) {
        // Steps 0, -0.5, ... -47.5, then back to 0: each call gets a value different from the one
        // before.
        dB = dB < -47 ? 0 : dB - 0.5;
        input.onAnalog1LevelControl1Changed(dB);
    }
}
BENCHMARK(incomingInputLevel)->Unit(benchmark::kMicrosecond);

void incomingOutputLevel(benchmark::State& state)
{
    Window all;
    MixerData data;
    LevelsUiController levels(&all.ui, &data.levelsData);
    double dB = 0;
    for (auto _ : state) {
        // The same walk, restarting at 12 instead of 0.
        dB = dB < -47 ? 12 : dB - 0.5;
        levels.onOutput1LevelControlChanged(dB);
    }
}
BENCHMARK(incomingOutputLevel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    // The application must exist before any benchmark runs, since each one builds widgets.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
