/*
 * Receives unit announcements on the discovery port and passes each datagram to the decoder,
 * emitting one new DeviceInfo per record it returns. Until start() registers with the links'
 * poller, datagrams arrive through the socket's readyRead signal. On Linux with a valid poller,
 * the socket is instead read in the poller's rounds by recvfrom on its descriptor, with Qt's read
 * notifier switched off. Both paths run through processPendingDatagrams, which stops after
 * MaxDatagramsPerTurn datagrams or when the deadline passes, but always takes at least one. A
 * nonzero m_pollId selects the poller path, and the destructor uses it to unregister.
 */
#include "units/UDPReceiver.h"

#include "units/Logging.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QUdpSocket>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace {
// The largest UDP payload over IPv4 or IPv6 without jumbograms.
constexpr int kMaxDatagramBytes = 65535;
} // namespace

UDPReceiver::UDPReceiver(QObject* parent)
    : QObject(parent)
    , m_udpSocket(new QUdpSocket(this))
{
    qRegisterMetaType<DeviceInfo*>("DeviceInfo*");
    // This is the default delivery path; start() removes this connection once the poller takes
    // over reading.
    connect(m_udpSocket, &QUdpSocket::readyRead, this, &UDPReceiver::processPendingDatagrams);
}

UDPReceiver::~UDPReceiver()
{
    // Zero means start() never registered with the poller, so there is nothing to remove.
    if (m_pollId != 0)
        LinkPoller::instance()->remove(m_pollId);
}

void UDPReceiver::start()
{
    // A failed bind leaves the receiver idle: no buffer request, no poller registration, and
    // receiveBufferSize() keeps returning 0.
    if (!m_udpSocket->bind(QHostAddress::Any, DiscoveryPort, QAbstractSocket::ReuseAddressHint)) {
        qCDebug(lcUnits) << "udpBind Fail!";
        return;
    }
    // Asks for 1024 * 1024 = 1048576 bytes; the system may grant less, which is only logged below.
    m_udpSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ReceiveBufferBytes);
    const qint64 granted = receiveBufferSize();
    if (granted < ReceiveBufferBytes) {
        qCDebug(lcUnits).noquote() << QStringLiteral("UDPReceiver::start(): the receive buffer holds %1 "
                                                     "bytes, %2 asked; a burst of announcements may be lost")
                                          .arg(granted)
                                          .arg(ReceiveBufferBytes);
    }
#ifdef Q_OS_LINUX
    // Read in the poller's rounds: the socket's own notifier is switched off, and the
    // descriptor is read directly, as reading through the socket would switch it on.
    LinkPoller* poller = LinkPoller::instance();
    // If the poller is unusable or add() returns 0, the readyRead connection stays and the socket
    // keeps reading itself.
    if (!poller->isValid())
        return;
    m_pollId = poller->add(m_udpSocket->socketDescriptor(), this);
    if (m_pollId == 0)
        return;
    // Done only after registration succeeded; switching off Qt's notifier earlier would leave
    // nothing reading the socket.
    disconnect(m_udpSocket, &QUdpSocket::readyRead, this, &UDPReceiver::processPendingDatagrams);
    const auto notifiers = m_udpSocket->findChildren<QSocketNotifier*>();
    for (QSocketNotifier* notifier : notifiers) {
        if (notifier->type() == QSocketNotifier::Read)
            notifier->setEnabled(false);
    }
    // Room for the largest datagram, so recvfrom never truncates one.
    m_receiveBuffer.resize(kMaxDatagramBytes);
#endif
}

void UDPReceiver::onReadable()
{
    processPendingDatagrams();
}

qint64 UDPReceiver::receiveBufferSize() const
{
    if (m_udpSocket->state() != QAbstractSocket::BoundState)
        return 0;
    return m_udpSocket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toLongLong();
}

void UDPReceiver::processPendingDatagrams()
{
    // What the announcements lead to (new units, their tiles) counts against the time too.
    // At least one datagram a turn.
    LinkPoller* poller = LinkPoller::instance();
    // On the poller path the deadline is the one the round shares with the links; otherwise the
    // turn gets its own RoundMs from now.
    const QDeadlineTimer deadline =
        m_pollId != 0 ? poller->roundDeadline() : QDeadlineTimer(LinkPoller::RoundMs, Qt::PreciseTimer);
    if (m_pollId != 0) {
        quint32 senderIPv4 = 0;
        int size = 0;
        int taken = 0;
        for (;;) {
            // The limits are checked before each read and only once one datagram is taken, so a
            // turn always handles at least one. With MaxDatagramsPerTurn at 256, the pass after
            // the 256th datagram stops and marks the client pending.
            if (taken > 0 && (taken >= MaxDatagramsPerTurn || deadline.hasExpired())) {
                // More may wait: the next round comes on the next turn, not after a rest.
                poller->markPending(m_pollId);
                return;
            }
            // An empty queue or a read error ends the turn without marking the client pending.
            if (!readFromDescriptor(senderIPv4, size))
                return;
            ++taken;
            // A copy of the datagram's own size: the decoder may keep unfinished bytes.
            handleDatagram(senderIPv4, QByteArray(m_receiveBuffer.data(), size));
        }
    }
    // Reached only when m_pollId is 0, since the loop above leaves only by returning.
    for (int taken = 0; taken < MaxDatagramsPerTurn && m_udpSocket->hasPendingDatagrams() &&
                        (taken == 0 || !deadline.hasExpired());
         ++taken) {
        const qint64 size = m_udpSocket->pendingDatagramSize();
        QByteArray datagram(int(qMax<qint64>(size, 0)), Qt::Uninitialized);
        QHostAddress sender;
        const qint64 read = m_udpSocket->readDatagram(datagram.data(), datagram.size(), &sender);
        if (read != size) {
            qCDebug(lcUnits).noquote() << QStringLiteral("UDPReceiver::processPendingDatagrams() "
                                                         "m_udpSocket->readDatagram() %1 bytes) != %2")
                                              .arg(size)
                                              .arg(read);
            // Clamping to 0..size leaves an empty array for a failed read of -1, and otherwise the
            // bytes actually read.
            datagram.resize(int(qBound<qint64>(0, read, datagram.size())));
        }

        bool isIPv4 = false;
        // Senders without an IPv4 form are passed on as 0, as the descriptor path does for IPv6
        // senders that are not v4-mapped.
        quint32 senderIPv4 = sender.toIPv4Address(&isIPv4);
        if (!isIPv4)
            senderIPv4 = 0;
        handleDatagram(senderIPv4, datagram);

        if (read < 0) // a failed read: let the next notification try again
            break;
    }
}

bool UDPReceiver::readFromDescriptor(quint32& senderIPv4, int& size)
{
#ifdef Q_OS_LINUX
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const ssize_t got =
        ::recvfrom(int(m_udpSocket->socketDescriptor()), m_receiveBuffer.data(), m_receiveBuffer.size(),
                   MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got < 0) {
        // EAGAIN and EWOULDBLOCK mean nothing waits, and EINTR means the call was interrupted;
        // only other errors are logged, and every failure returns false.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            qCDebug(lcUnits) << "UDPReceiver::processPendingDatagrams() read failed:" << std::strerror(errno);
        return false;
    }
    size = int(got);
    senderIPv4 = 0;
    if (from.ss_family == AF_INET) {
        senderIPv4 = ntohl(reinterpret_cast<const sockaddr_in*>(&from)->sin_addr.s_addr);
    } else if (from.ss_family == AF_INET6) {
        const in6_addr& address = reinterpret_cast<const sockaddr_in6*>(&from)->sin6_addr;
        // A v4-mapped address ::ffff:a.b.c.d carries a.b.c.d in its last four bytes, which are
        // assembled most significant first.
        if (IN6_IS_ADDR_V4MAPPED(&address)) {
            senderIPv4 = quint32(address.s6_addr[12]) << 24 | quint32(address.s6_addr[13]) << 16 |
                         quint32(address.s6_addr[14]) << 8 | quint32(address.s6_addr[15]);
        }
    }
    return true;
#else
    Q_UNUSED(senderIPv4);
    Q_UNUSED(size);
    // Off Linux m_pollId stays 0, so processPendingDatagrams never calls this.
    return false;
#endif
}

void UDPReceiver::handleDatagram(quint32 senderIPv4, const QByteArray& datagram)
{
    // Each record found is emitted as a separate heap copy, which the signal's receiver owns.
    const QList<DeviceInfo> found = m_decoder.feedDatagram(senderIPv4, datagram);
    for (const DeviceInfo& info : found)
        emit foundDevice(new DeviceInfo(info));
}
