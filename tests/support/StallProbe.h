#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace zortest {

// Watches the GUI thread while something runs on it: the longest gap between the ticks
// of a 5 ms timer, and how far the process's peak memory rose above what it held when
// the probe started (Linux: VmHWM against VmRSS, the peak reset at the start).
//
//   StallProbe probe;
//   ... the operation ...
//   probe.finish(); // waits for the first tick after it
class StallProbe : public QObject
{
public:
    static constexpr int kTickMs = 5;

    StallProbe();

    // Waits for one more tick (so a synchronous operation counts as a gap), then stops.
    // False when no tick came within the time-out.
    bool finish();

    qint64 longestGapMs() const { return m_longestGapMs; }
    // -1 when the process's memory figures cannot be read.
    qint64 memoryGrowthBytes() const { return m_memoryGrowth; }
    // "longest stall <n> ms, memory growth <n> KiB", for the test's log.
    QString summary() const;
    // Both below the bounds a window must keep while a file is offered: a stall under
    // 200 ms (stretched by the time-out scale, and three times more under the address
    // sanitizer) and growth under 50 MiB (not judged under the address sanitizer, which
    // keeps freed memory aside).
    bool withinBounds() const;

private:
    void tick();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTickMs = 0;
    qint64 m_longestGapMs = 0;
    int m_ticks = 0;
    qint64 m_rssAtStart = -1;
    qint64 m_memoryGrowth = -1;
};

} // namespace zortest
