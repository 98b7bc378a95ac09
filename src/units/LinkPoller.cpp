#include "units/LinkPoller.h"

#include "units/Logging.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/epoll.h>
#include <unistd.h>
#endif

LinkPoller* LinkPoller::instance()
{
    // Lives as long as the program, like the links it serves.
    static LinkPoller* poller = new LinkPoller;
    return poller;
}

LinkPoller::LinkPoller()
{
#ifdef Q_OS_LINUX
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0) {
        qCDebug(lcLink) << "LinkPoller: no epoll set:" << std::strerror(errno);
        return;
    }
    m_notifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LinkPoller::onActivated);
    m_paceTimer = new QTimer(this);
    m_paceTimer->setSingleShot(true);
    m_paceTimer->setTimerType(Qt::PreciseTimer);
    connect(m_paceTimer, &QTimer::timeout, this, &LinkPoller::onActivated);
#endif
}

qint64 LinkPoller::clockMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

quint64 LinkPoller::add(qintptr descriptor, Client* client)
{
#ifdef Q_OS_LINUX
    if (m_epoll < 0 || descriptor < 0)
        return 0;
    const quint64 id = m_nextId++;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = id;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, int(descriptor), &event) != 0) {
        qCDebug(lcLink) << "LinkPoller::add():" << std::strerror(errno);
        return 0;
    }
    Entry entry;
    entry.descriptor = descriptor;
    entry.client = client;
    m_entries.insert(id, entry);
    return id;
#else
    Q_UNUSED(descriptor);
    Q_UNUSED(client);
    return 0;
#endif
}

void LinkPoller::setReading(quint64 id, bool reading)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    it->reading = reading;
    updateWatch(it);
}

void LinkPoller::updateWatch(EntryIt it)
{
#ifdef Q_OS_LINUX
    const bool watch = it->reading && !it->muted;
    if (watch == it->watched)
        return;
    it->watched = watch;
    // Out of the set rather than watched for nothing: the end of a connection would still
    // be reported.
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = it.key();
    epoll_ctl(m_epoll, watch ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, int(it->descriptor), &event);
#else
    Q_UNUSED(it);
#endif
}

void LinkPoller::enqueue(EntryIt it)
{
    it->queued = true;
    m_queue.push_back(it.key());
    ++m_queuedCount;
}

void LinkPoller::markPending(quint64 id)
{
#ifdef Q_OS_LINUX
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || it->queued)
        return;
    enqueue(it);
    // A round begins on the next turn unless a rest already leads to one, as it always
    // does while a client is being told.
    if (!m_paceTimer->isActive()) {
        m_notifier->setEnabled(false);
        m_paceTimer->start(0);
    }
#else
    Q_UNUSED(id);
#endif
}

void LinkPoller::remove(quint64 id)
{
#ifdef Q_OS_LINUX
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    // Should the descriptor be closed already, it has left the set by itself and the call
    // fails harmlessly, as long as its number has not been given to another socket.
    if (it->watched)
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, int(it->descriptor), nullptr);
    m_entries.erase(it);
#else
    Q_UNUSED(id);
#endif
}

void LinkPoller::collectReady()
{
#ifdef Q_OS_LINUX
    constexpr int kBatch = 64;
    epoll_event events[kBatch];
    // A descriptor stays ready until it is read, so every batch would bring the same
    // ones again: as many batches as it takes to see each watched descriptor once.
    const int batches = m_entries.size() / kBatch + 1;
    for (int batch = 0; batch < batches; ++batch) {
        const int n = epoll_wait(m_epoll, events, kBatch, 0);
        for (int i = 0; i < n; ++i) {
            const auto it = m_entries.find(events[i].data.u64);
            if (it == m_entries.end() || !it->watched)
                continue;
            if (it->serving) {
                // Its handler runs an event loop: the data waits until it returns.
                it->muted = true;
                it->deferred = true;
                updateWatch(it);
            } else if (!it->queued) {
                enqueue(it);
            }
        }
        if (n < kBatch)
            break;
    }
#endif
}

void LinkPoller::armForNestedLoop()
{
    // Set again when the round ends; until then it starts the rounds of an event loop
    // the client may run.
    m_notifier->setEnabled(false);
    m_paceTimer->start(PaceMs);
}

void LinkPoller::serve(EntryIt it)
{
    const quint64 id = it.key();
    it->serving = true;
    it->client->onReadable(); // may change m_entries, or run an event loop
    const auto after = m_entries.find(id);
    if (after == m_entries.end())
        return;
    after->serving = false;
    if (after->muted) {
        after->muted = false;
        updateWatch(after);
    }
    if (after->deferred) {
        after->deferred = false;
        if (!after->queued)
            enqueue(after);
    }
}

void LinkPoller::onActivated()
{
#ifdef Q_OS_LINUX
    // A round run inside a client's event loop leaves the suspended round its own values.
    const qint64 outerMs = m_roundMs;
    const QDeadlineTimer outerDeadline = m_roundDeadline;
    m_roundMs = clockMs();
    m_roundDeadline = QDeadlineTimer(RoundMs, Qt::PreciseTimer);
    // The links left by earlier rounds and those that marked themselves pending come
    // first, then those that are ready now; those queued later wait for the next round.
    collectReady();
    const quint64 roundEnd = m_queuedCount;
    int told = 0;
    // At least one link a round, so that every link is served in turn.
    while (m_dequeuedCount < roundEnd && (told == 0 || !m_roundDeadline.hasExpired())) {
        const quint64 id = m_queue.front();
        m_queue.pop_front();
        ++m_dequeuedCount;
        // A client told earlier may have removed another one.
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            continue;
        it->queued = false;
        if (it->serving) {
            it->deferred = true;
            continue;
        }
        if (told++ == 0)
            armForNestedLoop();
        serve(it);
    }
    m_roundMs = outerMs;
    m_roundDeadline = outerDeadline;
    if (!m_queue.empty()) {
        m_notifier->setEnabled(false);
        m_paceTimer->start(0);
        return;
    }
    // While links keep sending, the end of the rest begins the next round itself (one
    // wake-up, not a wake-up to watch the set and another when it is ready); a round that
    // finds nothing hands the waiting back to the notifier.
    if (told == 0) {
        m_notifier->setEnabled(true);
        return;
    }
    m_notifier->setEnabled(false);
    m_paceTimer->start(told >= BusyLinks ? BusyPaceMs : PaceMs);
#endif
}
