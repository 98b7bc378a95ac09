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
    m_entries.insert(id, Entry{descriptor, client, true});
    return id;
#else
    Q_UNUSED(descriptor);
    Q_UNUSED(client);
    return 0;
#endif
}

void LinkPoller::setReading(quint64 id, bool reading)
{
#ifdef Q_OS_LINUX
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || it->reading == reading)
        return;
    it->reading = reading;
    epoll_event event{};
    event.events = reading ? quint32(EPOLLIN) : 0u;
    event.data.u64 = id;
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, int(it->descriptor), &event);
#else
    Q_UNUSED(id);
    Q_UNUSED(reading);
#endif
}

void LinkPoller::markPending(quint64 id)
{
#ifdef Q_OS_LINUX
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || it->queued)
        return;
    it->queued = true;
    m_backlog.append(id);
    // Outside a round, one begins on the next turn unless a rest already leads to one.
    if (!m_inRound && !m_paceTimer->isActive()) {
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
    epoll_ctl(m_epoll, EPOLL_CTL_DEL, int(it->descriptor), nullptr);
    m_entries.erase(it);
#else
    Q_UNUSED(id);
#endif
}

void LinkPoller::collectReady(QVector<quint64>& queue)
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
            if (it != m_entries.end() && it->reading && !it->queued) {
                it->queued = true;
                queue.append(it.key());
            }
        }
        if (n < kBatch)
            break;
    }
#else
    Q_UNUSED(queue);
#endif
}

void LinkPoller::onActivated()
{
#ifdef Q_OS_LINUX
    m_roundMs = clockMs();
    m_roundDeadline = QDeadlineTimer(RoundMs, Qt::PreciseTimer);
    m_inRound = true;
    // First the links the last round left, then those that are ready now.
    QVector<quint64> queue;
    queue.swap(m_backlog);
    collectReady(queue);
    int told = 0;
    int next = 0;
    // At least one link a round, so that every link is served in turn.
    for (; next < queue.size() && (told == 0 || !m_roundDeadline.hasExpired()); ++next) {
        // A client told earlier in this round may have removed another one.
        const auto it = m_entries.find(queue.at(next));
        if (it == m_entries.end())
            continue;
        it->queued = false;
        ++told;
        it->client->onReadable(); // may change m_entries
    }
    // Those not served this round come first in the next, before those that marked
    // themselves pending meanwhile.
    if (next < queue.size())
        m_backlog = queue.mid(next) + m_backlog;
    m_inRound = false;
    m_roundDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
    if (!m_backlog.isEmpty()) {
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
