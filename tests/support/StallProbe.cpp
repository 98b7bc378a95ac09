#include "StallProbe.h"

#include "Timeouts.h"

#include <QFile>
#include <QTest>

namespace zortest {

namespace {

// The address sanitizer keeps freed memory aside for a while, so growth says nothing
// then, and its unoptimised code runs several times slower than the build the stall
// bound is meant for.
#if defined(__SANITIZE_ADDRESS__)
#define ZOR_STALL_PROBE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOR_STALL_PROBE_SANITIZED 1
#endif
#endif
#ifdef ZOR_STALL_PROBE_SANITIZED
constexpr bool kMemoryTells = false;
constexpr int kStallScale = 3;
#else
constexpr bool kMemoryTells = true;
constexpr int kStallScale = 1;
#endif

// A "Vm...:  1234 kB" line of /proc/self/status in bytes; -1 when missing.
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith(prefix))
            continue;
        bool ok = false;
        const qint64 kb = line.mid(prefix.size()).simplified().split(' ').value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}

// Makes VmHWM start again from the current resident size.
bool resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace

StallProbe::StallProbe()
{
    if (resetPeakMemory())
        m_rssAtStart = statusBytes("VmRSS");
    connect(&m_timer, &QTimer::timeout, this, &StallProbe::tick);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.start(kTickMs);
    m_clock.start();
}

void StallProbe::tick()
{
    const qint64 now = m_clock.elapsed();
    m_longestGapMs = qMax(m_longestGapMs, now - m_lastTickMs);
    m_lastTickMs = now;
    ++m_ticks;
}

bool StallProbe::finish()
{
    // The gap that ends with this tick covers whatever ran before finish().
    const int ticksBefore = m_ticks;
    const bool ticked = QTest::qWaitFor([&] { return m_ticks > ticksBefore; }, timeout(5000));
    m_timer.stop();
    const qint64 peak = statusBytes("VmHWM");
    if (m_rssAtStart >= 0 && peak >= 0)
        m_memoryGrowth = qMax<qint64>(0, peak - m_rssAtStart);
    return ticked;
}

QString StallProbe::summary() const
{
    return QStringLiteral("longest stall %1 ms, memory growth %2 KiB")
        .arg(m_longestGapMs)
        .arg(m_memoryGrowth < 0 ? QStringLiteral("unknown") : QString::number(m_memoryGrowth / 1024));
}

bool StallProbe::withinBounds() const
{
    constexpr qint64 kMaxGrowth = qint64(50) << 20;
    return m_longestGapMs < timeout(200 * kStallScale) && (!kMemoryTells || m_memoryGrowth < kMaxGrowth);
}

} // namespace zortest
