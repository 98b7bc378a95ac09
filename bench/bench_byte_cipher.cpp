// Cipher speed on a full factory file's payload (100 presets, about 2.25 MB),
// against SHA-1 alone over the same bytes.
#include "presets/files/ByteCipher.h"
#include "presets/files/FileContainerCodec.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// 2250 × 1024 = 2,304,000 bytes; each benchmark multiplies this by its iteration count to report
// throughput.
constexpr int PayloadSize = 2250 * 1024;

const QByteArray& payload()
{
    // Built once, on the first call, and shared by all three benchmarks; the fixed seed 42 gives
    // the same bytes on every run, so results compare across runs.
    static const QByteArray bytes = [] {
        QByteArray data(PayloadSize, Qt::Uninitialized);
        QRandomGenerator generator(42);
        // Each byte is the low 8 bits of one 32-bit draw.
        for (char& c : data)
            c = char(generator.generate() & 0xFF);
        return data;
    }();
    return bytes;
}

ByteCipher containerCipher()
{
    ByteCipher cipher(FileContainerCodec::DefaultKey);
    // With compression off, the timing covers only the cipher and its SHA-1 integrity step, which
    // sha1Alone measures on its own.
    cipher.setCompressionMode(COMPRESSION_NEVER);
    cipher.setIntegrityMode(INTEGRITY_SHA1);
    return cipher;
}

void sha1Alone(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QCryptographicHash::hash(payload(), QCryptographicHash::Sha1));
    state.SetBytesProcessed(state.iterations() * PayloadSize);
}

void encipher(benchmark::State& state)
{
    ByteCipher cipher = containerCipher();
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher.encrypt(payload()));
    state.SetBytesProcessed(state.iterations() * PayloadSize);
}

void decipher(benchmark::State& state)
{
    ByteCipher cipher = containerCipher();
    // Enciphered once, before the loop, so only decryption is timed.
    const QByteArray enciphered = cipher.encrypt(payload());
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher.decrypt(enciphered));
    // The round-trip check runs after the timed loop; a mismatch marks the run as failed rather
    // than just reporting it.
    if (cipher.decrypt(enciphered) != payload())
        state.SkipWithError("round trip failed");
    state.SetBytesProcessed(state.iterations() * PayloadSize);
}

} // namespace

BENCHMARK(sha1Alone)->Unit(benchmark::kMillisecond);
BENCHMARK(encipher)->Unit(benchmark::kMillisecond);
BENCHMARK(decipher)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
