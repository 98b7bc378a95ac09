// One incoming value on each of the output limiter, compressor and crossover pages:
// the controller stores it and rewrites its widgets (the crossover also recomputes its
// curve). Offscreen unless QT_QPA_PLATFORM says otherwise.

#include "SentValueRecorder.h"
#include "sections/CompressorUiController.h"
#include "sections/LimiterUiController.h"
#include "sections/XOverUiController.h"
#include "sections/data/CompressorData.h"
#include "sections/data/LimiterThresholdCalculator.h"
#include "sections/data/XOverData.h"
#include "store/ImageResources.h"
#include "ui_MixerWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Pages
{
    // window is created by its member initializer before the body runs, so setupUi has a window to
    // build the mixer UI into.
    Pages() { ui.setupUi(window.get()); }
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    Ui_MixerWindow ui;
    zortest::SentValueRecorder sent;
};

void BM_LimiterIncomingDBu(benchmark::State& state)
{
    Pages pages;
    // One calculator per output, both built with the same arguments.
    LimiterThresholdCalculator output1(39.04, 4.0, 2);
    LimiterThresholdCalculator output2(39.04, 4.0, 2);
    LimiterUiController controller(&pages.ui, &output1, &output2);
    bool flip = false;
    for (auto _ : state) {
        // The value alternates between 20 and 30, so every call is a real change rather than a
        // repeat of the stored value.
        controller.onOutput1LimiterDBuChanged(flip ? 30.0 : 20.0);
        flip = !flip;
    }
}
BENCHMARK(BM_LimiterIncomingDBu)->Unit(benchmark::kMicrosecond);

void BM_CompressorIncomingAttack(benchmark::State& state)
{
    Pages pages;
    CompressorData data;
    CompressorUiController controller(&pages.ui, &data);
    bool flip = false;
    for (auto _ : state) {
        // The attack time alternates between 120 and 50 for the same reason: each call changes the
        // stored value.
        controller.onInput1CompressorAttackTimeChanged(flip ? 50 : 120);
        flip = !flip;
    }
}
BENCHMARK(BM_CompressorIncomingAttack)->Unit(benchmark::kMicrosecond);

void BM_XOverIncomingFrequency(benchmark::State& state)
{
    Pages pages;
    XOverData data;
    XOverUiController controller(&pages.ui, &data);
    bool flip = false;
    for (auto _ : state) {
        // The frequency of crossover filter 0 alternates between 200 and 100.
        controller.setFrequency(0, flip ? 100 : 200, false);
        flip = !flip;
    }
}
BENCHMARK(BM_XOverIncomingFrequency)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is read when QApplication is constructed, so the offscreen default has to be
    // set before it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Image resources are set up after the application exists and before any page is built.
    initImageResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
