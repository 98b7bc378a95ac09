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
#include <QTimer>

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

    // All links' checks run in one shared thread.
    m_interfaceCheck = new CheckNetworkInterfaceTimer;
    m_interfaceCheck->setInterval(m_interfaceCheckIntervalMs);
    m_interfaceCheck->moveToThread(CheckNetworkInterfaceTimer::sharedThread());
    connect(m_interfaceCheck, &CheckNetworkInterfaceTimer::networkInterfaceDiconnected, this,
            &NetworkController::disconnectClient, Qt::QueuedConnection);
    // The check reads the state from this copy, never from the socket.
    connect(m_socket, &QTcpSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) { m_interfaceCheck->setSocketState(state); });
    connect(m_socket, &QTcpSocket::bytesWritten, this, &NetworkController::onBytesWritten);

    m_writeStallTimer = new QTimer(this);
    m_writeStallTimer->setSingleShot(true);
    m_writeStallTimer->setInterval(WriteTimeoutMs);
    connect(m_writeStallTimer, &QTimer::timeout, this, &NetworkController::onWriteStalled);

    m_heartbeatTimer = new QTimer(this);
    m_heartbeatTimer->setTimerType(Qt::PreciseTimer);
    connect(m_heartbeatTimer, &QTimer::timeout, this, &NetworkController::sendHeartBeats);

    m_receiveTimeoutTimer = new QTimer(this);
    m_receiveTimeoutTimer->setInterval(ReceiveTimeoutMs);
    connect(m_receiveTimeoutTimer, &QTimer::timeout, this, &NetworkController::onReceiveTimerExpired);
}

NetworkController::~NetworkController()
{
    m_socket->disconnect(this);
    m_interfaceCheck->disconnect(this);
    CheckNetworkInterfaceTimer::release(m_interfaceCheck);
    m_socket->abort();
    m_cmdSender.reset();
    m_cmdReceiver.reset();
}

void NetworkController::startInterfaceCheck()
{
    m_interfaceCheckActive = true;
    CheckNetworkInterfaceTimer* check = m_interfaceCheck;
    QMetaObject::invokeMethod(
        check, [check]() { check->start(); }, Qt::QueuedConnection);
}

void NetworkController::stopInterfaceCheck()
{
    m_interfaceCheckActive = false;
    CheckNetworkInterfaceTimer* check = m_interfaceCheck;
    QMetaObject::invokeMethod(
        check, [check]() { check->stop(); }, Qt::QueuedConnection);
}

void NetworkController::setIpAddress(const QString& ip)
{
    m_ip = ip;
}

void NetworkController::setPort(quint16 port)
{
    m_port = port;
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
    m_receiveTimeoutMs = ms;
    m_receiveTimeoutTimer->setInterval(ms);
}

int NetworkController::receiveTimeout() const
{
    return m_receiveTimeoutMs;
}

// Restarting a timer on every read and write costs a search through all timers of the
// thread; with hundreds of links at meter rate that adds up. The timer keeps running and
// is only armed again when it finds traffic newer than its start.
void NetworkController::restartReceiveTimeout()
{
    m_lastActivity.start();
    if (!m_receiveTimeoutTimer->isActive())
        m_receiveTimeoutTimer->start(m_receiveTimeoutMs);
}

void NetworkController::onReceiveTimerExpired()
{
    // Every way out restarts or stops the timer, so it never repeats at a stale interval.
    const qint64 remaining = m_receiveTimeoutMs - m_lastActivity.elapsed();
    if (remaining > 0) {
        m_receiveTimeoutTimer->start(int(remaining));
        return;
    }
    m_receiveTimeoutTimer->setInterval(m_receiveTimeoutMs);
    onDataReceivedTimeout();
}

qint64 NetworkController::pendingOutput() const
{
    return m_socket->bytesToWrite();
}

void NetworkController::setWriteTimeout(int ms)
{
    m_writeStallTimer->setInterval(ms);
}

int NetworkController::writeTimeout() const
{
    return m_writeStallTimer->interval();
}

void NetworkController::setInterfaceCheckInterval(int ms)
{
    if (m_interfaceCheckActive)
        return;
    m_interfaceCheckIntervalMs = ms;
    CheckNetworkInterfaceTimer* check = m_interfaceCheck;
    QMetaObject::invokeMethod(
        check, [check, ms]() { check->setInterval(ms); }, Qt::QueuedConnection);
}

int NetworkController::interfaceCheckInterval() const
{
    return m_interfaceCheckIntervalMs;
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
    return m_interfaceCheckActive;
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
    // What an earlier connection left unfinished is not the start of this one's stream.
    m_cmdReceiver->clearBuffer();
    m_interfaceCheck->setLocalAddress(m_socket->localAddress());
    m_interfaceCheck->setSocketState(m_socket->state());
    startInterfaceCheck();
    restartReceiveTimeout();
    m_heartbeatTimer->setInterval(m_heartbeatIntervalMs);
    m_heartbeatTimer->start();
    emit deviceConnected();
}

void NetworkController::onDeviceDisconnected()
{
    qCDebug(lcLink).noquote()
        << QStringLiteral("NetworkController::onDeviceDisconnected() %1:%2").arg(m_ip).arg(m_port);
    stopInterfaceCheck();
    m_writeStallTimer->stop();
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
    restartReceiveTimeout();
    m_cmdReceiver->receiveData(m_socket->readAll());
}

void NetworkController::sendData(const QByteArray& bytes)
{
    restartReceiveTimeout();
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        qCDebug(lcLink) << "Not ConnectedState";
        return;
    }
    m_socket->write(bytes);
    const qint64 pending = m_socket->bytesToWrite();
    if (pending > MaxPendingOutputBytes) {
        failLink(QAbstractSocket::SocketResourceError,
                 QStringLiteral("%1 bytes wait to be written to the unit").arg(pending));
        return;
    }
    // Runs from the first byte waiting until the unit takes some.
    if (pending > 0 && !m_writeStallTimer->isActive())
        m_writeStallTimer->start();
}

void NetworkController::onBytesWritten()
{
    if (m_socket->bytesToWrite() > 0)
        m_writeStallTimer->start();
    else
        m_writeStallTimer->stop();
}

void NetworkController::onWriteStalled()
{
    if (m_socket->bytesToWrite() <= 0)
        return;
    failLink(QAbstractSocket::SocketTimeoutError,
             QStringLiteral("the unit took none of %1 waiting bytes for %2 ms")
                 .arg(m_socket->bytesToWrite())
                 .arg(m_writeStallTimer->interval()));
}

// A link that cannot write is given up like one that reports an error. Disconnecting
// gracefully would wait for the pending bytes, so the connection is aborted.
void NetworkController::failLink(QAbstractSocket::SocketError error, const QString& reason)
{
    const char* name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error);
    qCDebug(lcLink).noquote()
        << QStringLiteral("RemoteController::displayError(%1) ").arg(QLatin1String(name)) +
               QStringLiteral("SocketState: %1, SocketError: %2 - %3")
                   .arg(int(m_socket->state()))
                   .arg(int(error))
                   .arg(reason);
    m_writeStallTimer->stop();
    qCDebug(lcLink) << "RemoteController::disconnectClient()";
    m_socket->abort();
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
