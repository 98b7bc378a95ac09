#pragma once

#include "store/DeviceInfo.h"
#include "units/AnnouncementDecoder.h"

#include <QObject>
#include <QString>

class QUdpSocket;

// Listens for unit announcements on UDP port 52350. Sends nothing.
//
// The socket's receive buffer holds a burst of AnnouncementBurst announcements, so that
// a whole installation announcing while the GUI thread is busy is not lost. At most
// MaxDatagramsPerTurn datagrams are taken in one turn of the event loop; the socket
// reports the rest again in the next.
class UDPReceiver : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DiscoveryPort = 52350;
    static constexpr int AnnouncementBurst = 1024;
    // What one waiting announcement costs the system: the datagram and its bookkeeping
    // (about 830 bytes on Linux over loopback).
    static constexpr int BytesPerWaitingAnnouncement = 1024;
    static constexpr int ReceiveBufferBytes = AnnouncementBurst * BytesPerWaitingAnnouncement;
    static constexpr int MaxDatagramsPerTurn = 256;

    explicit UDPReceiver(QObject* parent = nullptr);

    // Binds the discovery port on every local address (ReuseAddressHint) and asks for
    // the receive buffer; a smaller buffer granted is logged. Once.
    void start();
    // The receive buffer the system granted, in bytes (0 before start).
    qint64 receiveBufferSize() const;

signals:
    // One per accepted announcement; the receiver of the signal owns the record.
    void foundDevice(DeviceInfo* deviceInfo);
    void deleteOldDevice(QString ip);

public slots:
    void processPendingDatagrams();

private:
    QUdpSocket* m_udpSocket = nullptr;
    AnnouncementDecoder m_decoder;
};
