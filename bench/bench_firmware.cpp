// Longest stall of the GUI event loop while 1 MiB of firmware goes to a simulated unit
// on loopback. A 1 ms timer on the GUI thread notes the gaps between its ticks; the
// longest gap is reported as max_stall_ms. The pause after each packet is an argument:
// the program's 100 ms would make one run last about 100 s, so the benchmark uses 5 ms
// (the loop does the same work per packet, only the idle time between packets shrinks).

#include "BenchSupport.h"
#include "SimulatedFirmwareTarget.h"
#include "SimulatedUnit.h"
#include "firmware/FirmwareUpgrader.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMiB = 1024 * 1024;

QByteArray firmwareFile(int payloadSize)
{
    QByteArray file(12 + payloadSize, '\0');
    for (int i = 12; i < file.size(); ++i)
        file[i] = char(i * 31);
    return file;
}

void firmwareUpdateStall(benchmark::State& state)
{
    const int intervalMs = int(state.range(0));
    zortest::SimulatedUnit unit;
    zortest::SimulatedFirmwareTarget firmware(unit);
    if (!unit.listen()) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    DeviceManager manager;
    DeviceInfo info;
    info.mac = QStringLiteral("bench-firmware");
    info.ip = zortest::SimulatedUnit::address();
    info.port = unit.port();
    Device* device = manager.addDevice(info);
    device->networkController()->setHeartbeatInterval(600000);
    device->connectIfUnconnected();
    if (!unit.waitForConnected() || !QTest::qWaitFor([device] { return device->status().online; }, 5000)) {
        state.SkipWithError("the unit did not connect");
        return;
    }

    FirmwareUpgrader upgrader;
    upgrader.setPacketInterval(intervalMs);
    upgrader.loadFirmwareBytes(firmwareFile(kMiB));

    double worstMs = 0;
    double runMs = 0;
    for (auto _ : state) {
        firmware.clear();
        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longestGapNs = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGapNs = std::max(longestGapNs, now - lastTick);
            lastTick = now;
        });
        QSignalSpy done(&upgrader, &FirmwareUpgrader::upgradeSuc);
        clock.start();
        ticker.start();
        upgrader.startUpgrade(device);
        if (!done.wait(600000)) {
            state.SkipWithError("no result from the unit");
            return;
        }
        ticker.stop();
        runMs = double(clock.elapsed());
        worstMs = std::max(worstMs, double(longestGapNs) / 1e6);
    }
    state.counters["max_stall_ms"] = worstMs;
    state.counters["run_ms"] = runMs;
    state.counters["packets"] = double(firmware.packets().size());
}
BENCHMARK(firmwareUpdateStall)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return zorbench::runBenchmarksInTestEnvironment(argc, argv);
}
