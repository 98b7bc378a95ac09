#pragma once

#include <QAbstractSocket>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QTimer>
#include <atomic>
#include <functional>

class QThread;

// What the interface check needs to know of one network interface of the machine.
struct NetworkInterfaceState
{
    QList<QHostAddress> addresses;
    bool isUp = false;
    bool isRunning = false;
};

// Checks, in the thread shared by the checks of all links, that the network interface
// carrying a unit's connection is still there and up; when it is not, it asks the link
// to disconnect (networkInterfaceDiconnected, connected queued to the link).
//
// It never touches the socket: the link hands it a copy of the connection's local
// address (before the thread starts) and keeps a copy of the socket state current.
// Both setters may be called from any thread.
class CheckNetworkInterfaceTimer : public QTimer
{
    Q_OBJECT
public:
    static constexpr int DefaultIntervalMs = 2000;

    using InterfaceSource = std::function<QList<NetworkInterfaceState>()>;

    explicit CheckNetworkInterfaceTimer(QObject* parent = nullptr);

    void setLocalAddress(const QHostAddress& address);
    void setSocketState(QAbstractSocket::SocketState state);
    // Where the interfaces come from; the machine's own list by default. The source is
    // called in the check's thread.
    void setInterfaceSource(InterfaceSource source);

    // The machine's interfaces.
    static QList<NetworkInterfaceState> systemInterfaces();
    // The same, read at most once per CacheMs however many checks ask: the default
    // source.
    static constexpr int CacheMs = 500;
    static QList<NetworkInterfaceState> recentSystemInterfaces();

    // The worker thread of all checks, started on first use; it ends when the
    // application object goes.
    static QThread* sharedThread();
    // Stops and deletes a check living in the shared thread.
    static void release(CheckNetworkInterfaceTimer* check);

signals:
    void networkInterfaceConnected();
    void networkInterfaceDiconnected();

public slots:
    void checkNetworkInterface();

private:
    mutable QMutex m_mutex;
    QHostAddress m_localAddress;
    InterfaceSource m_source;
    std::atomic<int> m_socketState{QAbstractSocket::UnconnectedState};
};
