// Cost of routing a whole state report of the shown unit (the DeviceInitData a unit
// answers to SynDeviceInit) through the user-interface data path: every key goes
// through UiDataController::notify and MixerDataController::handleValueChanged into
// the mixer record and its listeners. Reported per key, once with recording
// listeners (each call builds a text: an upper bound) and once with none set (the
// routing and the record alone). Debug output goes to a no-op handler.

#include "RecordingMixerListeners.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"
#include "protocol/WireRecords.h"
#include "store/IMixerDataController.h"
#include "store/SubjectStore.h"
#include "store/UiDataController.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void noOpHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

// Counts the keys on their way to the real controller.
class CountingController : public IMixerDataController
{
public:
    explicit CountingController(IMixerDataController* target)
        : m_target(target)
    {}
    bool handleValueChanged(const QString& key, int valueType, const void* data, int len) override
    {
        ++keys;
        taken += m_target->handleValueChanged(key, valueType, data, len) ? 1 : 0;
        return true;
    }
    long keys = 0;
    long taken = 0;

private:
    IMixerDataController* m_target;
};

void routeBurst(benchmark::State& state, bool withListeners)
{
    qInstallMessageHandler(noOpHandler);
    SubjectStore uiStore;
    UiDataController ui(&uiStore);
    MixerData data;
    MixerDataController controller(&data);
    zortest::RecordingMixerListeners listeners;
    if (withListeners)
        listeners.attach(controller);
    CountingController counting(&controller);
    ui.setMixerDataController(&counting);
    DeviceInitData init;
    for (auto _ : state) {
        ui.updateDeviceInit(&init);
        listeners.calls.clear();
    }
    const double keysPerBurst = double(counting.keys) / double(state.iterations());
    state.counters["keys_per_burst"] = keysPerBurst;
    state.counters["taken_per_burst"] = double(counting.taken) / double(state.iterations());
    state.counters["per_key"] =
        benchmark::Counter(double(counting.keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    qInstallMessageHandler(nullptr);
}

void BM_RouteSynDeviceInitBurst(benchmark::State& state)
{
    routeBurst(state, true);
}
BENCHMARK(BM_RouteSynDeviceInitBurst)->Unit(benchmark::kMicrosecond);

void BM_RouteSynDeviceInitBurstNoListeners(benchmark::State& state)
{
    routeBurst(state, false);
}
BENCHMARK(BM_RouteSynDeviceInitBurstNoListeners)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
