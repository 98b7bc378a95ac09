#include "units/UDPReceiver.h"

#include "units/Logging.h"

#include <QDebug>
#include <QHostAddress>
#include <QUdpSocket>

UDPReceiver::UDPReceiver(QObject* parent)
    : QObject(parent)
    , m_udpSocket(new QUdpSocket(this))
{
    qRegisterMetaType<DeviceInfo*>("DeviceInfo*");
    connect(m_udpSocket, &QUdpSocket::readyRead, this, &UDPReceiver::processPendingDatagrams);
}

void UDPReceiver::start()
{
    if (!m_udpSocket->bind(QHostAddress::Any, DiscoveryPort, QAbstractSocket::ReuseAddressHint)) {
        qCDebug(lcUnits) << "udpBind Fail!";
        return;
    }
    m_udpSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ReceiveBufferBytes);
    const qint64 granted = receiveBufferSize();
    if (granted < ReceiveBufferBytes) {
        qCDebug(lcUnits).noquote() << QStringLiteral("UDPReceiver::start(): the receive buffer holds %1 "
                                                     "bytes, %2 asked; a burst of announcements may be lost")
                                          .arg(granted)
                                          .arg(ReceiveBufferBytes);
    }
}

qint64 UDPReceiver::receiveBufferSize() const
{
    if (m_udpSocket->state() != QAbstractSocket::BoundState)
        return 0;
    return m_udpSocket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toLongLong();
}

void UDPReceiver::processPendingDatagrams()
{
    for (int taken = 0; taken < MaxDatagramsPerTurn && m_udpSocket->hasPendingDatagrams(); ++taken) {
        const qint64 size = m_udpSocket->pendingDatagramSize();
        QByteArray datagram(int(qMax<qint64>(size, 0)), Qt::Uninitialized);
        QHostAddress sender;
        const qint64 read = m_udpSocket->readDatagram(datagram.data(), datagram.size(), &sender);
        if (read != size) {
            qCDebug(lcUnits).noquote() << QStringLiteral("UDPReceiver::processPendingDatagrams() "
                                                         "m_udpSocket->readDatagram() %1 bytes) != %2")
                                              .arg(size)
                                              .arg(read);
            datagram.resize(int(qBound<qint64>(0, read, datagram.size())));
        }

        bool isIPv4 = false;
        quint32 senderIPv4 = sender.toIPv4Address(&isIPv4);
        if (!isIPv4)
            senderIPv4 = 0;

        const QList<DeviceInfo> found = m_decoder.feedDatagram(senderIPv4, datagram);
        for (const DeviceInfo& info : found)
            emit foundDevice(new DeviceInfo(info));

        if (read < 0) // a failed read: let the next notification try again
            break;
    }
}
