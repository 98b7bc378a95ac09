// The mixer window form: setupUi of the whole form on a fresh main window, and the first
// paint of each page (the page made current on a shown window, then rendered once).
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include "BenchSupport.h"
#include "store/ImageResources.h"
#include "ui_MixerWindow.h"

#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <QPixmap>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_SetupUi(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        Ui_MixerWindow ui;
        ui.setupUi(window.get());
        benchmark::DoNotOptimize(ui.tabs);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetupUi)->Unit(benchmark::kMillisecond);

// First paint of one page: each iteration builds a new window (untimed) so that the
// page's widgets are polished and painted for the first time.
void BM_FirstPaint(benchmark::State& state)
{
    const int page = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<QMainWindow>();
        Ui_MixerWindow ui;
        ui.setupUi(window.get());
        ui.tabs->setCurrentIndex(page == 0 ? 1 : 0);
        window->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        ui.tabs->setCurrentIndex(page);
        QPixmap shot = ui.tabs->currentWidget()->grab();
        benchmark::DoNotOptimize(shot);

        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    static const char* const kPages[] = {"tab_1",        "ta_2",          "inputMixerTab",   "levelsTab",
                                         "inputEQ1Tab",  "inputEQ2Tab",   "xoverTab",        "outputEQ1Tab",
                                         "outputEQ2Tab", "rmsLimiterTab", "outputRmsLimiter"};
    state.SetLabel(kPages[page]);
}

} // namespace

int main(int argc, char** argv)
{
    return zorbench::runWidgetBenchmarks(argc, argv, zorbench::Messages::Shown, [] {
        initImageResources();
        QFont font(QStringLiteral(".AppleSystemUIFont"));
        font.setPixelSize(12);
        QApplication::setFont(font);
        benchmark::RegisterBenchmark("BM_FirstPaint", BM_FirstPaint)
            ->DenseRange(0, 10)
            ->Unit(benchmark::kMillisecond);
    });
}
