// Cost of one value set in the user interface (UiDataController::setFloatValue on a
// subject of the user-interface store) fanned out to 1, 10 and 100 linked units: the
// current unit and its linked units are units of the unit list that are never
// connected, so the path is the real one (link records, link test, each unit's access
// check, store and set frame) up to the link, which drops the frame with a debug line
// ("Not ConnectedState"). Debug output goes to a no-op handler. Reported: time per
// call and per linked unit; also the link records alone.

#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "mixer/data/CurrentDevice.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "store/UiDataController.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void noOpHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

// One carbon-copy group of the current unit and n others (never connected).
struct FanOut
{
    explicit FanOut(int linked)
    {
        GroupData data;
        data.name = QStringLiteral("Bench");
        for (int i = 0; i <= linked; ++i) {
            DeviceInfo info;
            info.mac = QStringLiteral("BENCH-%1-%2").arg(linked).arg(i);
            info.name = info.mac;
            info.ip = QStringLiteral("127.0.0.1");
            Device* device = DeviceManager::instance()->addDevice(info);
            if (i == 0)
                current = device;
            data.deviceInfos << info;
        }
        manager.createGroup(data.name)->setData(data);
        ui.setLinkInfoSource(&manager);
        setCurrentDevice(current, &ui);
    }
    ~FanOut() { setCurrentDevice(nullptr, nullptr); }

    GroupManager manager;
    SubjectStore uiStore;
    UiDataController ui{&uiStore};
    Device* current = nullptr;
};

void perLinkedUnit(benchmark::State& state, int linked)
{
    state.counters["per_linked_unit"] = benchmark::Counter(
        double(state.iterations()) * linked, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void setFloat(benchmark::State& state, const char* key)
{
    const int linked = int(state.range(0));
    FanOut fanOut(linked);
    Subject* subject = fanOut.uiStore.subject(QLatin1String(key));
    float value = 0.0f;
    for (auto _ : state) {
        fanOut.ui.setFloatValue(subject, value);
        value = value > 10.0f ? 0.0f : value + 0.25f;
    }
    perLinkedUnit(state, linked);
}

// The first key of the linkable list.
void BM_SetFloatFanOut(benchmark::State& state)
{
    setFloat(state, "Input1LevelControl");
}
BENCHMARK(BM_SetFloatFanOut)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The last key of the linkable list: the longest search of a record's keys.
void BM_SetFloatFanOutLastKey(benchmark::State& state)
{
    setFloat(state, "OutputEQ2Delay");
}
BENCHMARK(BM_SetFloatFanOutLastKey)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The link records alone, as every set works them out.
void BM_LinkInfos(benchmark::State& state)
{
    const int linked = int(state.range(0));
    FanOut fanOut(linked);
    for (auto _ : state) {
        const QList<GroupLinkInfo> infos = fanOut.manager.linkInfos(fanOut.current);
        benchmark::DoNotOptimize(infos.size());
    }
    perLinkedUnit(state, linked);
}
BENCHMARK(BM_LinkInfos)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(noOpHandler);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
