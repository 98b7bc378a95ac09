// Throughput of the frame parser on large streams, and how it scales: the time per
// byte at 16 MiB (8 MiB for the single frame) against 1 MiB should stay flat.

#include "protocol/FrameParser.h"

#include <QByteArray>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int KiB = 1024;
constexpr int MiB = 1024 * KiB;

// Control frame 1 with checksum 1: 28 bytes.
const char kHeartbeat[] = "\x02\xAA\x01\xAA\x0C\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00"
                          "\x01\x00\x00\x00\x01\x00\x00\x00\x23\x01\x11\x11";

QByteArray smallFrames(int size)
{
    QByteArray out;
    out.reserve(size + 28);
    while (out.size() < size)
        out.append(kHeartbeat, 28);
    out.truncate(size);
    return out;
}

// Random bytes without the byte sequence 02 AA 01 AA.
QByteArray noBeginFlag(int size)
{
    std::mt19937 random(12345);
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char(random() & 0xFF);
    for (int i = 0; i + 4 <= size; ++i) {
        if (std::memcmp(out.constData() + i, "\x02\xAA\x01\xAA", 4) == 0)
            out[i] = 0;
    }
    return out;
}

QByteArray oneFrame(int size)
{
    QByteArray out(size, '\x5A');
    const quint32 length = quint32(size - 16);
    std::memcpy(out.data(), "\x02\xAA\x01\xAA", 4);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = char((length >> (8 * i)) & 0xFF);
    std::memcpy(out.data() + 8, "\x05\x00\x00\x00\x00\x00\x00\x00", 8);
    std::memcpy(out.data() + size - 4, "\x23\x01\x11\x11", 4);
    return out;
}

const QByteArray& cached(const std::string& kind, int size)
{
    static std::map<std::pair<std::string, int>, QByteArray> cache;
    auto key = std::make_pair(kind, size);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QByteArray bytes = kind == "frames"   ? smallFrames(size)
                           : kind == "noflag" ? noBeginFlag(size)
                                              : oneFrame(size);
        it = cache.emplace(key, bytes).first;
    }
    return it->second;
}

// Hands the stream to splitFrames chunk by chunk, as a receiver does after each read.
int feed(const QByteArray& stream, int chunkSize)
{
    QByteArray buffer;
    int frames = 0;
    for (int pos = 0; pos < stream.size(); pos += chunkSize) {
        buffer.append(stream.constData() + pos, qMin(chunkSize, stream.size() - pos));
        frames += FrameParser::splitFrames(buffer).size();
    }
    return frames;
}

void BM_SmallFrames64KiB(benchmark::State& state)
{
    const QByteArray& stream = cached("frames", int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(feed(stream, 64 * KiB));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_NoBeginFlag64KiB(benchmark::State& state)
{
    const QByteArray& stream = cached("noflag", int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(feed(stream, 64 * KiB));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_OneFrame1460(benchmark::State& state)
{
    const QByteArray& stream = cached("oneframe", int(state.range(0)));
    for (auto _ : state) {
        if (feed(stream, 1460) != 1)
            state.SkipWithError("frame not found");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Baselines on the bytes of the no-flag stream: one memchr for a byte that is not
// there, and a memchr loop over every 0x02 byte (the first byte of the flag).
void BM_MemchrAbsent(benchmark::State& state)
{
    QByteArray stream = cached("noflag", int(state.range(0)));
    stream.replace('\x02', '\x03');
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(stream.constData(), 0x02, size_t(stream.size())));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_MemchrEvery02(benchmark::State& state)
{
    const QByteArray& stream = cached("noflag", int(state.range(0)));
    for (auto _ : state) {
        const char* p = stream.constData();
        const char* const end = p + stream.size();
        int hits = 0;
        while ((p = static_cast<const char*>(std::memchr(p, 0x02, size_t(end - p))))) {
            ++hits;
            ++p;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The sizes asked for (16 MiB, 8 MiB for the single frame) against 1 MiB, plus 64 MiB
// (32 MiB): at 1 MiB everything stays in the processor's caches, so the step from the
// middle to the largest size shows the scaling without that effect.
BENCHMARK(BM_SmallFrames64KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Arg(64 * MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoBeginFlag64KiB)->Arg(1 * MiB)->Arg(16 * MiB)->Arg(64 * MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneFrame1460)->Arg(1 * MiB)->Arg(8 * MiB)->Arg(32 * MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrAbsent)->Arg(1 * MiB)->Arg(16 * MiB)->Arg(64 * MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrEvery02)->Arg(1 * MiB)->Arg(16 * MiB)->Arg(64 * MiB)->Unit(benchmark::kMillisecond);

// Keeps the seconds per byte of every run for the summary (run with
// --benchmark_repetitions=N on a busy machine).
class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration)
                continue;
            const double bytes = std::stod(run.run_name.args);
            const double perByte = run.real_accumulated_time / double(run.iterations) / bytes;
            // With repetitions, the fastest one: the least disturbed by other load.
            auto& slot = m_secondsPerByte[run.run_name.function_name][int(bytes / MiB)];
            slot = slot > 0 ? std::min(slot, perByte) : perByte;
        }
    }

    double perByte(const std::string& name, int mib) const
    {
        auto f = m_secondsPerByte.find(name);
        if (f == m_secondsPerByte.end())
            return 0;
        auto s = f->second.find(mib);
        return s == f->second.end() ? 0 : s->second;
    }

private:
    std::map<std::string, std::map<int, double>> m_secondsPerByte;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::printf("\nSummary: MB/s (10^6 bytes per second); ratio = time per byte against the smaller size\n");
    const struct
    {
        const char* name;
        int mid;
        int large;
    } rows[] = {{"BM_SmallFrames64KiB", 16, 64},
                {"BM_NoBeginFlag64KiB", 16, 64},
                {"BM_OneFrame1460", 8, 32},
                {"BM_MemchrAbsent", 16, 64},
                {"BM_MemchrEvery02", 16, 64}};
    for (const auto& row : rows) {
        const double small = collector.perByte(row.name, 1);
        const double mid = collector.perByte(row.name, row.mid);
        const double large = collector.perByte(row.name, row.large);
        if (small <= 0 || mid <= 0 || large <= 0)
            continue;
        std::printf(
            "%-20s 1 MiB %8.0f | %2d MiB %8.0f, ratio to 1 MiB %.2f | %2d MiB %8.0f, ratio to %d MiB %.2f\n",
            row.name, 1e-6 / small, row.mid, 1e-6 / mid, mid / small, row.large, 1e-6 / large, row.mid,
            large / mid);
    }
    const double noFlag = collector.perByte("BM_NoBeginFlag64KiB", 16);
    const double absent = collector.perByte("BM_MemchrAbsent", 16);
    const double every = collector.perByte("BM_MemchrEvery02", 16);
    if (noFlag > 0 && absent > 0 && every > 0)
        std::printf("no begin flag, 16 MiB: %.2fx the time of one memchr, %.2fx the memchr loop over 0x02\n",
                    noFlag / absent, noFlag / every);
    benchmark::Shutdown();
    return 0;
}
