#pragma once

// Shared by the fuzz harnesses: silent logging, chunk sizes drawn from the input, and
// helpers that stop on a broken promise or read every byte they are given.

#include <QtGlobal>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Ends the run as a crash, so libFuzzer keeps the input.
inline void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Reads every byte of [data, data + size), so a short buffer shows up under AddressSanitizer.
inline void touch(const void* data, size_t size)
{
    static volatile unsigned sink = 0;
    const auto* p = static_cast<const unsigned char*>(data);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += p[i];
    sink = sink + sum;
}

inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Drops every log line, once per process.
inline void silenceLog()
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    Q_UNUSED(installed);
}

// Cuts [0, size) into chunks of 1 to 4096 bytes, with sizes from a generator
// seeded by a hash of the input, so a given input always splits the same way.
template <typename Take>
void forEachChunk(const uint8_t* data, size_t size, Take take)
{
    uint64_t state = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i)
        state = (state ^ data[i]) * 1099511628211ull;
    size_t pos = 0;
    while (pos < size) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const uint64_t r = state;
        size_t chunk = 1 + size_t((r >> 8) % (size_t(1) << (r % 12)));
        chunk = qMin(chunk, size - pos);
        take(data + pos, chunk);
        pos += chunk;
    }
}

} // namespace fuzzsupport
