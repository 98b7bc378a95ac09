#pragma once

#include <QHash>
#include <QObject>
#include <cstdint>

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
// Linux only: elsewhere isValid() is false and the links read through Qt.
class LinkPoller : public QObject
{
    Q_OBJECT
public:
    static constexpr int PaceMs = 4;
    static constexpr int BusyPaceMs = 20;
    static constexpr int BusyLinks = 8;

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

    // Watches the descriptor for reading; returns an id for the calls below, 0 when the
    // descriptor cannot be watched.
    quint64 add(qintptr descriptor, Client* client);
    // Stops (false) or resumes (true) telling the client of data.
    void setReading(quint64 id, bool reading);
    // Forgets the client; its descriptor may already be closed.
    void remove(quint64 id);

private:
    LinkPoller();
    void onActivated();

    struct Entry
    {
        qintptr descriptor = -1;
        Client* client = nullptr;
        bool reading = true;
    };

    int m_epoll = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_paceTimer = nullptr;
    QHash<quint64, Entry> m_entries;
    quint64 m_nextId = 1;
    qint64 m_roundMs = 0;
};
