// Cost of the EQ pages through their controllers: one marker drag step on a linked
// pair (record, sends, both pages' widgets and plots, the redraw), and a full refresh of
// the four EQ pages and the crossover plot after a unit's whole state came in.
#include "SentValueRecorder.h"
#include "mixer/data/IXOverDataListener.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"
#include "qcustomplot.h"
#include "sections/EQTabUiController.h"
#include "sections/EqUiController.h"
#include "sections/XOverPlotter.h"
#include "store/ImageResources.h"

#include "ui_MixerWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

// Every Qt message is dropped.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The queued replots and the repaints they ask for.
void drawPending()
{
    // A single pass would leave the posted repaints queued, so they would land in the next
    // iteration and outside the step being timed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Every callback is empty, so the crossover plotter has a controller to report to and nothing
// further runs.
struct NoXOverController : IXOverDataListener
{
    void setFilterType(int, int, bool) override {}
    void setFrequency(int, int, bool) override {}
    void setIsSumEnable(int, bool, bool) override {}
    void onInputLinkChanged(bool) override {}
    void onOutputLinkChanged(bool) override {}
};

struct Pages
{
    Pages()
    {
        // Resources are loaded before setupUi builds the widgets that use them.
        initImageResources();
        ui.setupUi(&window);
        eq = std::make_unique<EqUiController>(&ui, mixerData.eqTabParameters);
        xover = std::make_unique<XOverPlotter>(ui.xoverPlotWidget, &mixerData.xoverData);
        xover->setController(&xoverController);
        // Crossover sums go straight to the EQ controller's listener, and the routing sends
        // incoming EQ values to the same controller.
        xover->setSumListener(eq->sumListener());
        routing.setEqDataListeners(eq.get());
        window.show();
        // An initial full update and a drain of its redraws, so neither is counted by the
        // benchmarks.
        eq->updateUi();
        drawPending();
    }
    // Destroys the EQ controller first; by declaration order it would otherwise be destroyed after
    // xover, which holds its sum listener.
    ~Pages() { eq.reset(); }

    void routeInt(const QString& key, int32_t value, int type = 1)
    {
        // The value is passed by address, together with its byte size and the type code
        // handleValueChanged receives; the code is 1 unless the caller gives another.
        routing.handleValueChanged(key, type, &value, int(sizeof value));
    }
    void routeFloat(const QString& key, float value)
    {
        routing.handleValueChanged(key, 3, &value, int(sizeof value));
    }

    zortest::SentValueRecorder recorder;
    QMainWindow window;
    Ui_MixerWindow ui;
    MixerData mixerData;
    // Declared after mixerData, so the pointer it takes refers to an object that already exists.
    MixerDataController routing{&mixerData};
    NoXOverController xoverController;
    std::unique_ptr<EqUiController> eq;
    std::unique_ptr<XOverPlotter> xover;
};

void dragStepLinkedPair(benchmark::State& state)
{
    Pages pages;
    // The inputs are linked, so an edit on InputEq1 also reaches its pair, as in a linked drag.
    pages.eq->onInputLinkChanged(true);
    EQTabUiController* page = pages.eq->tab(EqUiController::InputEq1);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The same cycle as a drag: 800 to 1199 Hz, and -10.0 to +9.9 dB.
        const double hz = 800 + (step % 400);
        const double gain = double((step % 200) - 100) / 10.0;
        page->setFrequencyAndDBgain(5, hz, gain, true);
        drawPending();
        // Trims the recorded sends so memory does not keep growing over a long run.
        if (pages.recorder.sent.size() > 10000)
            pages.recorder.sent.clear();
    }
}
BENCHMARK(dragStepLinkedPair)->Unit(benchmark::kMillisecond);

void fullRefreshAfterSynDeviceInit(benchmark::State& state)
{
    Pages pages;
    const QString tabs[] = {"InputEQ1", "InputEQ2", "OutputEQ1", "OutputEQ2"};
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const QString& tab : tabs) {
            for (int b = 0; b < 10; ++b) {
                // Builds keys such as "InputEQ1Edit3frequency"; with round 1, band 3 gets 40 × 4 +
                // 1 = 161 Hz.
                const QString band = tab + QStringLiteral("Edit") + QString::number(b);
                pages.routeInt(band + QStringLiteral("filterType"), (b + round) % 8);
                pages.routeInt(band + QStringLiteral("frequency"), 40 * (b + 1) + round % 50);
                pages.routeFloat(band + QStringLiteral("qFactor"), 1.0f + 0.1f * float(round % 5));
                pages.routeFloat(band + QStringLiteral("dBgain"), float((b + round) % 24 - 12));
                // The sum flag goes with type code 2 and alternates by band and round.
                pages.routeInt(band + QStringLiteral("isSumEnable"), (b + round) % 2, 2);
            }
            pages.routeFloat(tab + QStringLiteral("Delay"), float(round % 100));
            pages.routeInt(tab + QStringLiteral("DelayType"), round % 7);
        }
        // The crossover values are written into the data directly, then updateUi and refreshFilter
        // redraw from it, as after a unit's whole state.
        XOverData& xover = pages.mixerData.xoverData;
        for (int f = 0; f < XOverPlotter::kFilterCount; ++f) {
            xover.setFilterType(f, (f + round) % 10);
            xover.setFrequency(f, 200 + 1000 * f + round % 100);
        }
        pages.eq->updateUi();
        for (int f = 0; f < XOverPlotter::kFilterCount; ++f)
            pages.xover->refreshFilter(f);
        drawPending();
        // Cleared every round, so the recorder's size stays bounded.
        pages.recorder.sent.clear();
    }
}
BENCHMARK(fullRefreshAfterSynDeviceInit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The same start-up as the shared widget main, written out by hand: offscreen default,
    // messages dropped, then the application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
