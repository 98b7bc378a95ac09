#include "units/NetworkController.h"

#include "protocol/CmdReceiver.h"
#include "protocol/CmdSender.h"
#include "store/UidTable.h"
#include "units/Logging.h"

#include <QDebug>
#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

// Counts the sends in progress for as long as it lives.
class SendScope
{
public:
    explicit SendScope(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~SendScope() { --m_depth; }
    SendScope(const SendScope&) = delete;
    SendScope& operator=(const SendScope&) = delete;

private:
    int& m_depth;
};

} // namespace

NetworkController::NetworkController(const QString& ip, quint16 port, QObject* parent)
    : IDataSender(parent)
    , m_ip(ip)
    , m_port(port)
{
    m_cmdReceiver = std::make_unique<CmdReceiver>();
    m_cmdSender = std::make_unique<CmdSender>(this, UidTable::instance());

    m_socket = new QTcpSocket(this);
    m_socket->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    connect(m_socket, &QTcpSocket::connected, this, &NetworkController::onDeviceConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &NetworkController::onDeviceDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &NetworkController::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &NetworkController::onSocketError);

    m_interfaceCheckThread = std::make_unique<QThread>();
    m_interfaceCheck = std::make_unique<CheckNetworkInterfaceTimer>();
    m_interfaceCheck->setInterval(CheckNetworkInterfaceTimer::DefaultIntervalMs);
    m_interfaceCheck->moveToThread(m_interfaceCheckThread.get());
    connect(m_interfaceCheck.get(), &CheckNetworkInterfaceTimer::networkInterfaceDiconnected, this,
            &NetworkController::disconnectClient, Qt::QueuedConnection);
    connect(m_interfaceCheckThread.get(), &QThread::started, m_interfaceCheck.get(),
            QOverload<>::of(&QTimer::start));
    connect(m_interfaceCheckThread.get(), &QThread::finished, m_interfaceCheck.get(), &QTimer::stop);
    // The check reads the state from this copy, never from the socket.
    connect(m_socket, &QTcpSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) { m_interfaceCheck->setSocketState(state); });

    m_heartbeatTimer = new QTimer(this);
    m_heartbeatTimer->setTimerType(Qt::PreciseTimer);
    connect(m_heartbeatTimer, &QTimer::timeout, this, &NetworkController::sendHeartBeats);

    m_receiveTimeoutTimer = new QTimer(this);
    m_receiveTimeoutTimer->setInterval(ReceiveTimeoutMs);
    connect(m_receiveTimeoutTimer, &QTimer::timeout, this, &NetworkController::onDataReceivedTimeout);
}

NetworkController::~NetworkController()
{
    m_socket->disconnect(this);
    stopInterfaceCheckThread();
    m_interfaceCheck.reset();
    m_interfaceCheckThread.reset();
    m_socket->abort();
    m_cmdSender.reset();
    m_cmdReceiver.reset();
}

void NetworkController::stopInterfaceCheckThread()
{
    if (!m_interfaceCheckThread->isRunning())
        return;
    // A quit that reaches the thread before its event loop starts is lost; repeat it.
    m_interfaceCheckThread->quit();
    while (!m_interfaceCheckThread->wait(50))
        m_interfaceCheckThread->quit();
}

void NetworkController::setIpAddress(const QString& ip)
{
    m_ip = ip;
}

bool NetworkController::isUnconnected() const
{
    return m_socket->state() == QAbstractSocket::UnconnectedState;
}

QAbstractSocket::SocketState NetworkController::socketState() const
{
    return m_socket->state();
}

void NetworkController::setReceiveTimeout(int ms)
{
    m_receiveTimeoutTimer->setInterval(ms);
}

int NetworkController::receiveTimeout() const
{
    return m_receiveTimeoutTimer->interval();
}

void NetworkController::setInterfaceCheckInterval(int ms)
{
    if (m_interfaceCheckThread->isRunning())
        return;
    m_interfaceCheck->setInterval(ms);
}

int NetworkController::interfaceCheckInterval() const
{
    return m_interfaceCheck->interval();
}

void NetworkController::setNetworkInterfaceSource(CheckNetworkInterfaceTimer::InterfaceSource source)
{
    m_interfaceCheck->setInterfaceSource(std::move(source));
}

bool NetworkController::isHeartbeatActive() const
{
    return m_heartbeatTimer->isActive();
}

bool NetworkController::isReceiveTimeoutActive() const
{
    return m_receiveTimeoutTimer->isActive();
}

bool NetworkController::isInterfaceCheckRunning() const
{
    return m_interfaceCheckThread->isRunning();
}

void NetworkController::connectClient()
{
    qCDebug(lcLink) << "NetworkController::connectToHost()";
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    QHostAddress address;
    if (!address.setAddress(m_ip)) {
        qCDebug(lcLink).noquote() << QStringLiteral("Not a QHostAddress: %1:%2").arg(m_ip).arg(m_port);
        return;
    }
    qCDebug(lcLink).noquote()
        << QStringLiteral("QTcpSocket::connectToHost %1:%2").arg(address.toString()).arg(m_port);
    m_socket->connectToHost(address, m_port, QIODevice::ReadWrite);
}

void NetworkController::disconnectClient()
{
    qCDebug(lcLink) << "RemoteController::disconnectClient()";
    m_socket->disconnectFromHost();
}

void NetworkController::onDeviceConnected()
{
    qCDebug(lcLink).noquote()
        << QStringLiteral("NetworkController::onDeviceConnected() %1:%2").arg(m_ip).arg(m_port);
    m_interfaceCheck->setLocalAddress(m_socket->localAddress());
    m_interfaceCheck->setSocketState(m_socket->state());
    // The quit of the last disconnection may not have ended the thread yet.
    stopInterfaceCheckThread();
    m_interfaceCheckThread->start(QThread::InheritPriority);
    m_receiveTimeoutTimer->start();
    m_heartbeatTimer->setInterval(m_heartbeatIntervalMs);
    m_heartbeatTimer->start();
    emit deviceConnected();
}

void NetworkController::onDeviceDisconnected()
{
    qCDebug(lcLink).noquote()
        << QStringLiteral("NetworkController::onDeviceDisconnected() %1:%2").arg(m_ip).arg(m_port);
    m_interfaceCheckThread->quit();
    m_receiveTimeoutTimer->stop();
    m_heartbeatTimer->stop();
    emit deviceDisconnected();
}

void NetworkController::onSocketError(QAbstractSocket::SocketError error)
{
    const char* name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error);
    qCDebug(lcLink).noquote()
        << QStringLiteral("RemoteController::displayError(%1) ").arg(QLatin1String(name)) +
               QStringLiteral("SocketState: %1, SocketError: %2 - %3")
                   .arg(int(m_socket->state()))
                   .arg(int(error))
                   .arg(m_socket->errorString());
    disconnectClient();
}

void NetworkController::onReadyRead()
{
    m_receiveTimeoutTimer->start();
    QByteArray bytes = m_socket->readAll();
    if (m_sendDepth > 0) {
        // Read while a send waits for its bytes to be written: dispatching now could let a
        // receiver's own send cut into the frame being written.
        m_deferred.append(bytes);
        if (!m_deferredQueued) {
            m_deferredQueued = true;
            QMetaObject::invokeMethod(this, &NetworkController::dispatchDeferred, Qt::QueuedConnection);
        }
        return;
    }
    if (!m_deferred.isEmpty()) {
        bytes.prepend(m_deferred);
        m_deferred.clear();
    }
    m_cmdReceiver->receiveData(bytes);
}

void NetworkController::dispatchDeferred()
{
    m_deferredQueued = false;
    if (m_sendDepth > 0) {
        m_deferredQueued = true;
        QMetaObject::invokeMethod(this, &NetworkController::dispatchDeferred, Qt::QueuedConnection);
        return;
    }
    QByteArray bytes;
    bytes.swap(m_deferred);
    if (!bytes.isEmpty())
        m_cmdReceiver->receiveData(bytes);
}

void NetworkController::sendData(const QByteArray& bytes)
{
    m_receiveTimeoutTimer->start();
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        qCDebug(lcLink) << "Not ConnectedState";
        return;
    }
    SendScope scope(m_sendDepth);
    m_socket->write(bytes);
    m_socket->waitForBytesWritten(m_writeTimeoutMs);
}

void NetworkController::onDataReceivedTimeout()
{
    qCDebug(lcLink) << "NetworkController::onDataReceivedTimeout()";
    m_receiveTimeoutTimer->stop();
    disconnectClient();
}

void NetworkController::sendHeartBeats()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_cmdSender->sendHeartBeatCommand();
}
