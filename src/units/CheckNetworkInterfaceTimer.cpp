/*
 * A timer that checks whether a connection's local address still sits on an up, running network
 * interface. When that disagrees with the socket state it was given, it signals a connect or a
 * disconnect. Setters may be called from other threads: the address and the interface source sit
 * under a mutex, and the socket state sits in an atomic. Timers can live on one shared worker
 * thread, and release deletes a timer in a way that respects its thread. All timers share a
 * short-lived cache of the system interface list.
 */
#include "units/CheckNetworkInterfaceTimer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QThread>

namespace {

QThread* g_sharedThread = nullptr;

void endSharedThread()
{
    if (!g_sharedThread)
        return;
    g_sharedThread->quit();
    g_sharedThread->wait();
}

} // namespace

QThread* CheckNetworkInterfaceTimer::sharedThread()
{
    // The thread is created and started on the first call. At application teardown the post
    // routine asks it to quit and waits for it.
    if (!g_sharedThread) {
        g_sharedThread = new QThread;
        g_sharedThread->setObjectName(QStringLiteral("interface check"));
        g_sharedThread->start();
        qAddPostRoutine(endSharedThread);
    }
    return g_sharedThread;
}

void CheckNetworkInterfaceTimer::release(CheckNetworkInterfaceTimer* check)
{
    if (!check)
        return;
    // The timer is deleted at once when it lives in this thread or in no running thread, because a
    // posted deleteLater would never be processed there.
    if (check->thread() == QThread::currentThread() || !check->thread() || !check->thread()->isRunning())
        delete check;
    else
        check->deleteLater(); // its thread stops the timer as it deletes it
}

QList<NetworkInterfaceState> CheckNetworkInterfaceTimer::recentSystemInterfaces()
{
    static QMutex mutex;
    static QList<NetworkInterfaceState> cached;
    // The timer starts expired, so the first call reads the system list. Later calls within
    // CacheMs share the same copy, across every timer.
    static QDeadlineTimer expiry(0);
    QMutexLocker lock(&mutex);
    if (expiry.hasExpired()) {
        cached = systemInterfaces();
        expiry.setRemainingTime(CacheMs);
    }
    return cached;
}

CheckNetworkInterfaceTimer::CheckNetworkInterfaceTimer(QObject* parent)
    : QTimer(parent)
    , m_source(&CheckNetworkInterfaceTimer::recentSystemInterfaces)
{
    setInterval(DefaultIntervalMs);
    connect(this, &QTimer::timeout, this, &CheckNetworkInterfaceTimer::checkNetworkInterface);
}

void CheckNetworkInterfaceTimer::setLocalAddress(const QHostAddress& address)
{
    QMutexLocker lock(&m_mutex);
    m_localAddress = address;
}

void CheckNetworkInterfaceTimer::setSocketState(QAbstractSocket::SocketState state)
{
    // An atomic is used rather than the mutex, so the socket's thread can report its state without
    // taking the lock.
    m_socketState.store(int(state));
}

void CheckNetworkInterfaceTimer::setInterfaceSource(InterfaceSource source)
{
    QMutexLocker lock(&m_mutex);
    // An empty function restores the default cached source.
    m_source =
        source ? std::move(source) : InterfaceSource(&CheckNetworkInterfaceTimer::recentSystemInterfaces);
}

QList<NetworkInterfaceState> CheckNetworkInterfaceTimer::systemInterfaces()
{
    QList<NetworkInterfaceState> out;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        NetworkInterfaceState state;
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        state.isUp = flags.testFlag(QNetworkInterface::IsUp);
        state.isRunning = flags.testFlag(QNetworkInterface::IsRunning);
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries)
            state.addresses.append(entry.ip());
        out.append(state);
    }
    return out;
}

void CheckNetworkInterfaceTimer::checkNetworkInterface()
{
    QHostAddress local;
    InterfaceSource source;
    {
        QMutexLocker lock(&m_mutex);
        local = m_localAddress;
        // Copies are taken under the lock, and the source is called after the lock is released, so
        // a slow source does not block the setters.
        source = m_source;
    }
    const auto state = QAbstractSocket::SocketState(m_socketState.load());

    const QList<NetworkInterfaceState> interfaces = source();
    // A machine has at least its loopback interface: an empty list means the list could
    // not be read (no descriptor left, say), which tells nothing about this connection.
    if (interfaces.isEmpty())
        return;
    bool matched = false;
    for (const NetworkInterfaceState& networkInterface : interfaces) {
        for (const QHostAddress& address : networkInterface.addresses) {
            if (!address.isEqual(local, QHostAddress::ConvertV4MappedToIPv4))
                continue;
            // Each interface carrying the address is judged on its own, so an address on several
            // interfaces can raise several signals in one check.
            matched = true;
            // A signal fires only when it contradicts the given state: connected when the socket
            // is not yet connected, disconnected when it is not already unconnected.
            if (networkInterface.isUp && networkInterface.isRunning) {
                if (state != QAbstractSocket::ConnectedState)
                    emit networkInterfaceConnected();
            } else if (state != QAbstractSocket::UnconnectedState) {
                emit networkInterfaceDiconnected();
            }
        }
    }
    // The connection's address is on no interface any more.
    if (!matched && !local.isNull() && state != QAbstractSocket::UnconnectedState)
        emit networkInterfaceDiconnected();
}
