// Cost of the EQ and crossover curves: one marker drag step on a linked pair of EQ
// plots (one band recomputed, the sum re-added, both plots redrawn), and a full
// refresh of the four EQ plots and the crossover plot, as after a unit's whole state.
#include "BenchSupport.h"
#include "qcustomplot.h"
#include "sections/EqPlotter.h"
#include "sections/IXOverSumListener.h"
#include "sections/XOverPlotter.h"
#include "sections/data/XOverData.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using zorbench::drawPending;

// Five plot widgets: the first four back the EQ plotters and the fifth backs the crossover
// plotter. The crossover's sum curves reach EQ plotters 2 and 3 through the two callbacks below.
struct Plots : IXOverSumListener
{
    Plots()
    {
        for (int i = 0; i < 5; ++i) {
            widgets.emplace_back(new QCustomPlot);
            // Each widget is given a size and shown, so a replot actually paints instead of being
            // skipped as invisible.
            widgets.back()->resize(900, 330);
            widgets.back()->show();
        }
        for (int i = 0; i < 4; ++i)
            eq.emplace_back(new EqPlotter(widgets[i].get(), nullptr));
        xover.reset(new XOverPlotter(widgets[4].get(), &data));
        xover->setSumListener(this);
        // Only these two plotters take a crossover sum, which matches the two sum callbacks.
        eq[2]->setCrossoverSumEnabled(true);
        eq[3]->setCrossoverSumEnabled(true);
        // Settles the set-up's own replots, so they are not counted in the first timed iteration.
        drawPending();
    }
    void onOutput1XOverSumChanged(const QVector<double>& curve) override { eq[2]->setCrossoverSum(curve); }
    void onOutput2XOverSumChanged(const QVector<double>& curve) override { eq[3]->setCrossoverSum(curve); }

    // The widgets are declared first, so they are destroyed last, after the plotters that draw
    // into them; data likewise outlives xover.
    std::vector<std::unique_ptr<QCustomPlot>> widgets;
    std::vector<std::unique_ptr<EqPlotter>> eq;
    XOverData data;
    std::unique_ptr<XOverPlotter> xover;
};

void pushBand(EqPlotter* plotter, int band, int type, int hz, float q, float gain)
{
    plotter->setBandType(type, band);
    plotter->setBandFrequency(hz, band);
    plotter->setBandQ(q, band);
    plotter->setBandGain(gain, band);
    plotter->setBandEnabled(true, band);
}

void dragStepLinkedPair(benchmark::State& state)
{
    Plots plots;
    int step = 0;
    for (auto _ : state) {
        ++step;
        // hz runs through 800 to 1199 and wraps. Gain runs from -10.0 to +9.9 dB; for example,
        // step 150 gives (50 - 100) / 10 = -5.0.
        const int hz = 800 + (step % 400);
        const float gain = float((step % 200) - 100) / 10.0f;
        // Band 5 is set on both plots, as a drag on a linked pair does.
        for (int i = 0; i < 2; ++i) {
            plots.eq[i]->setBandFrequency(hz, 5);
            plots.eq[i]->setBandGain(gain, 5);
        }
        drawPending();
    }
}
BENCHMARK(dragStepLinkedPair)->Unit(benchmark::kMillisecond);

void fullRefresh(benchmark::State& state)
{
    Plots plots;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int p = 0; p < 4; ++p) {
            // Every band of all four plotters is set. The type cycles through 8 values, and the
            // values move with round so that each iteration is a change; for example, b = 0 and
            // round = 1 give type 1 and 41 Hz.
            for (int b = 0; b < EqPlotter::kBandCount; ++b)
                pushBand(plots.eq[p].get(), b, (b + round) % 8, 40 * (b + 1) + round % 50,
                         1.0f + 0.1f * (round % 5), float((b + round) % 24 - 12));
        }
        for (int f = 0; f < XOverPlotter::kFilterCount; ++f) {
            plots.data.setFilterType(f, (f + round) % 10);
            plots.data.setFrequency(f, 200 + 1000 * f + round % 100);
            // Data is changed first, then refreshFilter makes the plotter recompute that filter's
            // curve.
            plots.xover->refreshFilter(f);
        }
        // The redraw happens inside the loop, so it is part of the measured time.
        drawPending();
    }
}
BENCHMARK(fullRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zorbench::runWidgetBenchmarks(argc, argv, zorbench::Messages::Quiet);
}
