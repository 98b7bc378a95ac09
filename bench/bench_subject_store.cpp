// Cost of one unit's parameter store and of the key table's address lookups.
#include "store/ParameterCatalogue.h"
#include "store/SubjectStore.h"
#include "store/UidTable.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Every heap allocation of the program goes through these, so the bytes a
// store allocates while it is built can be counted.
namespace {
// Running totals of the bytes requested and the number of calls to the replaced operator new. They
// are never decreased on delete, so they count what was allocated, not what is still live. Relaxed
// order is enough because only differences read on the same thread are used.
std::atomic<size_t> g_allocatedBytes{0};
std::atomic<size_t> g_allocations{0};

void* allocate(size_t size)
{
    g_allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so a zero-byte request asks for one byte. A null result then
    // always means failure and becomes std::bad_alloc.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(size_t size)
{
    return allocate(size);
}
void* operator new[](size_t size)
{
    return allocate(size);
}
// Each delete form frees with std::free, matching the malloc in allocate(); the sized forms ignore
// the size.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}

namespace {

// Building one store and fetching the table before timing keeps the one-time shared setup out of
// the measured loop and out of the per-store byte counts.
void warmUp()
{
    // The shared catalogue, group layout and key table are built once per process.
    SubjectStore first;
    UidTable::instance();
}

void BM_BuildSubjectStore(benchmark::State& state)
{
    warmUp();
    size_t bytes = 0;
    size_t allocations = 0;
    int64_t stores = 0;
    for (auto _ : state) {
        // Snapshots taken around the constructor alone give the store's own allocations. Deletion
        // happens after them, with timing paused, so it adds to neither the counts nor the time.
        const size_t bytesBefore = g_allocatedBytes.load();
        const size_t countBefore = g_allocations.load();
        auto* store = new SubjectStore(QStringLiteral("00:11:22:33:44:55"));
        bytes += g_allocatedBytes.load() - bytesBefore;
        allocations += g_allocations.load() - countBefore;
        ++stores;
        benchmark::DoNotOptimize(store);
        state.PauseTiming();
        delete store;
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_store"] = double(bytes) / double(stores);
    state.counters["allocations_per_store"] = double(allocations) / double(stores);
}
BENCHMARK(BM_BuildSubjectStore)->Unit(benchmark::kMicrosecond);

// Many live stores at once, as for a program that has seen hundreds of units.
void BM_BuildManyStores(benchmark::State& state)
{
    warmUp();
    // The store count comes from Arg, 300 as registered.
    const int count = int(state.range(0));
    size_t bytes = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<SubjectStore>> stores;
        stores.reserve(size_t(count));
        // Taken after reserve(), so the vector's buffer is not counted as store memory.
        const size_t before = g_allocatedBytes.load();
        for (int i = 0; i < count; ++i)
            stores.emplace_back(new SubjectStore());
        bytes += g_allocatedBytes.load() - before;
        ++rounds;
        state.PauseTiming();
        stores.clear();
        state.ResumeTiming();
    }
    // For example, 3 rounds of 300 stores divide the bytes by 900.
    state.counters["heap_bytes_per_store"] = double(bytes) / double(rounds * count);
    state.SetItemsProcessed(rounds * count);
}
BENCHMARK(BM_BuildManyStores)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_KeyForUid(benchmark::State& state)
{
    const UidTable* table = UidTable::instance();
    // The entries are copied into a vector so a miss can be appended after them.
    std::vector<UidTableEntry> addresses(table->baseEntries().begin(), table->baseEntries().end());
    addresses.push_back(UidTableEntry{QString(), 20, 0, 0, 0}); // a miss
    size_t i = 0;
    for (auto _ : state) {
        const UidTableEntry& e = addresses[i];
        benchmark::DoNotOptimize(table->keyForUid(e.cmdChannel(), e.index, e.param));
        // The index wraps, so each address, the miss included, is looked up in turn.
        if (++i == addresses.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyForUid);

void BM_SubjectLookup(benchmark::State& state)
{
    SubjectStore store;
    const QStringList& keys = SubjectStore::keys();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.subject(keys.at(i)));
        if (++i == keys.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubjectLookup);

} // namespace

BENCHMARK_MAIN();
