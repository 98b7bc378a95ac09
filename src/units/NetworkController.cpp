#include "units/NetworkController.h"

#include "protocol/CmdReceiver.h"
#include "protocol/CmdSender.h"
#include "store/UidTable.h"
#include "units/Logging.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <limits>
#include <unistd.h>

NetworkController::NetworkController(const QString& ip, quint16 port, QObject* parent)
    : IDataSender(parent)
    , m_ip(ip)
    , m_port(port)
    , m_usePoller(LinkPoller::instance()->isValid())
{
    m_cmdReceiver = std::make_unique<CmdReceiver>();
    m_cmdSender = std::make_unique<CmdSender>(this, UidTable::instance());

    m_socket = new QTcpSocket(this);
    m_socket->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // With the poller, a full one-byte buffer makes Qt stop watching the descriptor.
    m_socket->setReadBufferSize(m_usePoller ? 1 : ReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &NetworkController::onDeviceConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &NetworkController::onDeviceDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &NetworkController::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &NetworkController::onSocketError);

    // The check reads the state from this copy, never from the socket.
    connect(m_socket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::ClosingState)
            stopPolling();
        if (m_interfaceCheck)
            m_interfaceCheck->setSocketState(state);
    });
    // The poller lets go of the descriptor while it is still open (closing, or aborted,
    // which skips the closing state): once closed, its number may be another socket's.
    connect(m_socket, &QTcpSocket::aboutToClose, this, &NetworkController::stopPolling);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &NetworkController::onBytesWritten);
}

// What only a connection needs is built with the first one: a unit that is never
// reached costs little.
void NetworkController::buildConnectionParts()
{
    m_writeStallTimer = new QTimer(this);
    m_writeStallTimer->setSingleShot(true);
    m_writeStallTimer->setInterval(m_writeTimeoutMs);
    connect(m_writeStallTimer, &QTimer::timeout, this, &NetworkController::onWriteStalled);

    m_nextSliceTimer = new QTimer(this);
    m_nextSliceTimer->setSingleShot(true);
    m_nextSliceTimer->setInterval(0);
    connect(m_nextSliceTimer, &QTimer::timeout, this, &NetworkController::takeIncoming);

    m_heartbeatTimer = new QTimer(this);
    m_heartbeatTimer->setTimerType(Qt::PreciseTimer);
    connect(m_heartbeatTimer, &QTimer::timeout, this, &NetworkController::sendHeartBeats);

    buildInterfaceCheck();
}

QTimer* NetworkController::receiveTimeoutTimer()
{
    if (!m_receiveTimeoutTimer) {
        m_receiveTimeoutTimer = new QTimer(this);
        m_receiveTimeoutTimer->setInterval(m_receiveTimeoutMs);
        connect(m_receiveTimeoutTimer, &QTimer::timeout, this, &NetworkController::onReceiveTimerExpired);
    }
    return m_receiveTimeoutTimer;
}

NetworkController::~NetworkController()
{
    stopPolling();
    m_socket->disconnect(this);
    if (m_interfaceCheck) {
        m_interfaceCheck->disconnect(this);
        CheckNetworkInterfaceTimer::release(m_interfaceCheck);
    }
    m_socket->abort();
    m_cmdSender.reset();
    m_cmdReceiver.reset();
}

void NetworkController::buildInterfaceCheck()
{
    // All links' checks run in one shared thread.
    m_interfaceCheck = new CheckNetworkInterfaceTimer;
    m_interfaceCheck->setInterval(m_interfaceCheckIntervalMs);
    if (m_interfaceSource)
        m_interfaceCheck->setInterfaceSource(std::move(m_interfaceSource));
    m_interfaceSource = nullptr;
    m_interfaceCheck->moveToThread(CheckNetworkInterfaceTimer::sharedThread());
    connect(m_interfaceCheck, &CheckNetworkInterfaceTimer::networkInterfaceDiconnected, this,
            &NetworkController::disconnectClient, Qt::QueuedConnection);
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
    if (!m_interfaceCheck)
        return;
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
    if (m_receiveTimeoutTimer)
        m_receiveTimeoutTimer->setInterval(ms);
}

int NetworkController::receiveTimeout() const
{
    return m_receiveTimeoutMs;
}

// Restarting a timer on every read and write costs a search through all timers of the
// thread; with hundreds of links at meter rate that adds up. The timer keeps running and
// is only armed again when it finds traffic newer than its start.
void NetworkController::restartReceiveTimeout(qint64 nowMs)
{
    m_lastActivityMs = nowMs;
    QTimer* timer = receiveTimeoutTimer();
    if (!timer->isActive())
        timer->start(m_receiveTimeoutMs);
}

void NetworkController::onReceiveTimerExpired()
{
    // Every way out restarts or stops the timer, so it never repeats at a stale interval.
    const qint64 remaining = m_receiveTimeoutMs - (LinkPoller::clockMs() - m_lastActivityMs);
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
    m_writeTimeoutMs = ms;
    if (m_writeStallTimer)
        m_writeStallTimer->setInterval(ms);
}

int NetworkController::writeTimeout() const
{
    return m_writeTimeoutMs;
}

void NetworkController::setInterfaceCheckInterval(int ms)
{
    if (m_interfaceCheckActive)
        return;
    m_interfaceCheckIntervalMs = ms;
    if (!m_interfaceCheck)
        return;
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
    if (m_interfaceCheck)
        m_interfaceCheck->setInterfaceSource(std::move(source));
    else
        m_interfaceSource = std::move(source);
}

bool NetworkController::isHeartbeatActive() const
{
    return m_heartbeatTimer && m_heartbeatTimer->isActive();
}

bool NetworkController::isReceiveTimeoutActive() const
{
    return m_receiveTimeoutTimer && m_receiveTimeoutTimer->isActive();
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
    stopPolling();
    m_socket->disconnectFromHost();
}

void NetworkController::onDeviceConnected()
{
    qCDebug(lcLink).noquote()
        << QStringLiteral("NetworkController::onDeviceConnected() %1:%2").arg(m_ip).arg(m_port);
    if (!m_heartbeatTimer)
        buildConnectionParts();
    // What an earlier connection left unfinished is not the start of this one's stream.
    m_nextSliceTimer->stop();
    m_cmdReceiver->clearBuffer();
    m_streamEnded = false;
    m_framesWaiting = false;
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
    stopPolling(); // already done while the descriptor was open; in case a path skipped it
    if (m_taking) {
        // The connection ended while one of its frames was being handled (a handler ended
        // it, or it dropped while a handler ran an event loop): the frames behind that one
        // are not handled after the end is told.
        const int dropped = m_cmdReceiver->bufferedBytes();
        m_cmdReceiver->clearBuffer();
        if (dropped > 0)
            qCDebug(lcLink).noquote()
                << QStringLiteral("NetworkController::onDeviceDisconnected(): %1 bytes received before "
                                  "the end are dropped")
                       .arg(dropped);
    } else {
        // Frames the unit sent before the connection ended are handled before the end is
        // told; at most a socket buffer and a slice wait.
        takeEverything();
    }
    m_framesWaiting = false;
    stopInterfaceCheck();
    if (m_heartbeatTimer) {
        m_writeStallTimer->stop();
        m_heartbeatTimer->stop();
    }
    if (m_receiveTimeoutTimer)
        m_receiveTimeoutTimer->stop();
    emit deviceDisconnected();
}

void NetworkController::onSocketError(QAbstractSocket::SocketError error)
{
    reportError(error, m_socket->errorString());
    disconnectClient();
}

void NetworkController::reportError(QAbstractSocket::SocketError error, const QString& text)
{
    const char* name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error);
    qCDebug(lcLink).noquote()
        << QStringLiteral("RemoteController::displayError(%1) ").arg(QLatin1String(name)) +
               QStringLiteral("SocketState: %1, SocketError: %2 - %3")
                   .arg(int(m_socket->state()))
                   .arg(int(error))
                   .arg(text);
}

void NetworkController::onReadyRead()
{
    restartReceiveTimeout();
    if (m_usePoller) {
        if (m_pollId == 0)
            startPolling();
        return;
    }
    // While a slice is due the bytes wait in the socket.
    if (!m_nextSliceTimer->isActive())
        takeIncoming();
}

// Called on the first data of a connection, once the socket holds its one byte.
void NetworkController::startPolling()
{
    m_pollId = LinkPoller::instance()->add(m_socket->socketDescriptor(), this);
    if (m_pollId == 0) {
        // Read through Qt after all.
        m_usePoller = false;
        m_socket->setReadBufferSize(ReadBufferBytes);
        m_cmdReceiver->appendData(m_socket->readAll());
    } else {
        // The socket keeps its byte, so that it stays full and reads no more. Qt stops
        // watching a full socket only when it next finds it readable, which a quiet link
        // never is; setting the buffer's size makes it look at once.
        m_socket->setReadBufferSize(0);
        m_socket->setReadBufferSize(1);
        m_cmdReceiver->appendData(m_socket->peek(m_socket->bytesAvailable()));
        // Handled in the poller's next round, within its budget: many links whose first
        // data comes at once are not each given a slice of their own.
        LinkPoller::instance()->markPending(m_pollId);
        return;
    }
    takeIncoming();
}

void NetworkController::stopPolling()
{
    if (m_pollId == 0)
        return;
    LinkPoller::instance()->remove(m_pollId);
    m_pollId = 0;
}

void NetworkController::onReadable()
{
    // Told in a round of the poller: the round's time is the time of the traffic.
    restartReceiveTimeout(LinkPoller::instance()->roundMs());
    takeIncoming();
}

bool NetworkController::readDescriptor()
{
    char buffer[ReadBufferBytes];
    const ssize_t got = ::read(int(m_socket->socketDescriptor()), buffer, sizeof buffer);
    if (got > 0) {
        m_cmdReceiver->appendData(buffer, int(got));
        return size_t(got) == sizeof buffer;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return false;
    // End of the stream or a broken connection: as Qt reports both. The descriptor stays
    // readable from now on, so the poller stops telling of it.
    m_streamEnded = true;
    LinkPoller::instance()->setReading(m_pollId, false);
    return false;
}

void NetworkController::onRemoteClosed()
{
    reportError(QAbstractSocket::RemoteHostClosedError,
                QStringLiteral("The remote host closed the connection"));
    disconnectClient();
}

// One slice: the frames still waiting, then what the socket holds, until the slice's
// frames or time, or the poller round's time, are used up. Frames left wait for the
// poller's next round, or without the poller for the next turn of the event loop.
void NetworkController::takeIncoming()
{
    LinkPoller* poller = LinkPoller::instance();
    // A handler of this link runs an event loop (the poller does not tell a link while it
    // is being told; without the poller, Qt's signals and the slice timer may): the call
    // below it goes on when it returns.
    if (m_taking)
        return;
    m_taking = true;
    const QDeadlineTimer deadline =
        qMin(QDeadlineTimer(SliceMs, Qt::PreciseTimer),
             m_pollId != 0 ? poller->roundDeadline() : QDeadlineTimer(QDeadlineTimer::Forever));
    bool descriptorMayHoldMore = true;
    m_framesWaiting = false;
    for (;;) {
        if (m_cmdReceiver->dispatchPending(SliceFrames, deadline)) {
            m_framesWaiting = true;
            break;
        }
        if (m_pollId != 0) {
            // A new read only within the time left; a ready descriptor is told again.
            if (m_streamEnded || !descriptorMayHoldMore || deadline.hasExpired())
                break;
            descriptorMayHoldMore = readDescriptor();
            continue;
        }
        if (m_usePoller || m_socket->bytesAvailable() <= 0)
            break;
        m_cmdReceiver->appendData(m_socket->read(ReadBufferBytes));
    }
    m_taking = false;
    if (m_pollId != 0) {
        poller->setReading(m_pollId, !m_framesWaiting && !m_streamEnded);
        if (m_framesWaiting)
            poller->markPending(m_pollId);
    } else if (m_framesWaiting) {
        // Read through Qt, or the link left the poller as it ends: the frames left are
        // taken on the next turn of the event loop, or with the end.
        m_nextSliceTimer->start();
    }
    if (m_streamEnded && !m_framesWaiting && m_socket->state() == QAbstractSocket::ConnectedState)
        onRemoteClosed();
}

void NetworkController::takeEverything()
{
    if (m_nextSliceTimer)
        m_nextSliceTimer->stop();
    if (m_taking)
        return;
    m_taking = true;
    // With the poller the socket holds only the byte taken when polling started.
    const QByteArray held = m_socket->isOpen() ? m_socket->readAll() : QByteArray();
    if (!m_usePoller)
        m_cmdReceiver->appendData(held);
    m_cmdReceiver->dispatchPending(std::numeric_limits<int>::max(), QDeadlineTimer(QDeadlineTimer::Forever));
    m_taking = false;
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
    reportError(error, reason);
    m_writeStallTimer->stop();
    qCDebug(lcLink) << "RemoteController::disconnectClient()";
    stopPolling();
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
