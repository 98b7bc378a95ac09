#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <cstdint>
#include <deque>

class QSocketNotifier;
class QTimer;

// Tells the links of this thread which of their sockets have data to read, with one
// epoll set watched by one socket notifier. The event loop then polls one descriptor
// instead of one per unit, and a wake-up costs the links that have data, not all of
// them. After each round it rests, so that the data of many units is taken in one
// wake-up (what arrives meanwhile waits at most that long): PaceMs after a round with
// few links to read, BusyPaceMs after one with BusyLinks or more, when a wake-up per
// few milliseconds would cost more than the data it brings. The rest's end begins the
// next round; a round that finds nothing leaves the waiting to the notifier again.
//
// A round's work is bounded for all links together: RoundMs, after which the links not
// yet served wait for the next round, which serves them first, then the links that
// stopped for the bound with work left (markPending), then those that became ready. A
// round that leaves work behind is followed by the next on the next turn of the event
// loop, not after a rest.
//
// A client told of data may run an event loop (a handler opens a dialog). Rounds go on
// inside it as they do outside, each with its own deadline, and serve the links the
// suspended round has not reached yet; that round keeps its own deadline when it
// resumes. A client is not told again while it is being told: should its descriptor
// turn ready meanwhile, it leaves the set until the client returns, and the client is
// told in a later round.
// Linux only: elsewhere isValid() is false and the links read through Qt.
class LinkPoller : public QObject
{
    Q_OBJECT
public:
    static constexpr int PaceMs = 4;
    static constexpr int BusyPaceMs = 20;
    static constexpr int BusyLinks = 8;
    static constexpr int RoundMs = 8;

    class Client
    {
    public:
        // The descriptor has data to read (or the connection has ended).
        virtual void onReadable() = 0;

    protected:
        ~Client() = default;
    };

    // The poller of the GUI thread, created on first use and never destroyed.
    static LinkPoller* instance();

    bool isValid() const { return m_epoll >= 0; }

    // Milliseconds on a monotonic clock, counted from its first use.
    static qint64 clockMs();
    // clockMs() when the current round of telling clients began: a client told of data
    // learns the time without reading the clock again.
    qint64 roundMs() const { return m_roundMs; }
    // When the current round's work must end; never outside a round.
    QDeadlineTimer roundDeadline() const { return m_roundDeadline; }

    // Watches the descriptor for reading; returns an id for the calls below, 0 when the
    // descriptor cannot be watched.
    quint64 add(qintptr descriptor, Client* client);
    // Stops (false) or resumes (true) telling the client of data.
    void setReading(quint64 id, bool reading);
    // The client stopped for a bound with work left: it is told again in the next round,
    // whether or not its descriptor is ready (paused or not).
    void markPending(quint64 id);
    // Forgets the client. Call it while the descriptor is still open: a closed one's
    // number may already belong to another socket.
    void remove(quint64 id);

private:
    struct Entry
    {
        qintptr descriptor = -1;
        Client* client = nullptr;
        // What the client asked for with setReading.
        bool reading = true;
        // Out of the set while the client is being told.
        bool muted = false;
        // Watched for reading in the set: reading and not muted.
        bool watched = true;
        // In m_queue.
        bool queued = false;
        // Being told now: its onReadable is on the stack.
        bool serving = false;
        // Had data while being told: to be told again once it returns.
        bool deferred = false;
    };
    using EntryIt = QHash<quint64, Entry>::iterator;

    LinkPoller();
    void onActivated();
    // Queues the clients whose descriptors are ready, behind those queued already.
    void collectReady();
    void enqueue(EntryIt it);
    // Brings the set in line with the entry's reading and muted flags.
    void updateWatch(EntryIt it);
    // Tells one client; one that had data meanwhile is queued again.
    void serve(EntryIt it);
    // Rounds go on should the client about to be told run an event loop.
    void armForNestedLoop();

    int m_epoll = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_paceTimer = nullptr;
    QHash<quint64, Entry> m_entries;
    // Ids to tell, in order, shared by a round and the rounds nested in it; may hold ids
    // removed since. A round tells those queued before it began: while fewer have left
    // the queue (m_dequeuedCount) than had entered it then (m_queuedCount).
    std::deque<quint64> m_queue;
    quint64 m_queuedCount = 0;
    quint64 m_dequeuedCount = 0;
    quint64 m_nextId = 1;
    qint64 m_roundMs = 0;
    QDeadlineTimer m_roundDeadline{QDeadlineTimer::Forever};
};
