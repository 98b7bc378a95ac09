// Cost of one meter tick: 400 meters (200 tiles with two each) get a new
// level and the window repaints what changed.
#include "BenchSupport.h"
#include "mainwindow/widgets/QAudioLevel.h"

#include <QApplication>
#include <QGridLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Meters
{
    Meters()
    {
        auto* grid = new QGridLayout(&window);
        for (int i = 0; i < 400; ++i) {
            auto* meter = new QAudioLevel(&window);
            meter->setRange(-40, 0);
            meter->setFixedSize(15, 120);
            grid->addWidget(meter, i / 40, i % 40);
            meters.push_back(meter);
        }
        window.show();
        QCoreApplication::processEvents();
    }
    QWidget window;
    std::vector<QAudioLevel*> meters;
};

// step: dB added per tick; 0 repeats the same level, small steps stay within a pixel.
void tick(benchmark::State& state)
{
    Meters all;
    const double step = state.range(0) / 1000.0;
    double phase = 0;
    for (auto _ : state) {
        phase += step;
        for (size_t i = 0; i < all.meters.size(); ++i)
            all.meters[i]->setLevel(float(-20 + 15 * std::sin(phase + i * 0.01)));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(tick)->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zorbench::runWidgetBenchmarks(argc, argv, zorbench::Messages::Quiet);
}
