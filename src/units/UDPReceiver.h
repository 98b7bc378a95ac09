#pragma once

#include "store/DeviceInfo.h"
#include "units/AnnouncementDecoder.h"
#include "units/LinkPoller.h"

#include <QObject>
#include <QString>

#include <vector>

class QUdpSocket;

// Listens for unit announcements on UDP port 52350. Sends nothing.
//
// The socket's receive buffer holds a burst of AnnouncementBurst announcements, so that
// a whole installation announcing while the GUI thread is busy is not lost. Datagrams
// are taken until MaxDatagramsPerTurn have gone or the time of a turn is up (what the
// receivers of foundDevice do with them counts, at least one datagram a turn); the rest
// wait in the socket for the next turn. Where the links' poller works, the socket is read
// in the poller's rounds with the links, within the round's time (an announcement waits
// at most one rest), not in a wake-up of its own for every datagram; elsewhere a turn
// has LinkPoller::RoundMs.
class UDPReceiver : public QObject, private LinkPoller::Client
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
    ~UDPReceiver() override;

    // Binds the discovery port on every local address (ReuseAddressHint) and asks for
    // the receive buffer; a smaller buffer granted is logged. Once.
    void start();
    // The receive buffer the system granted, in bytes (0 before start).
    qint64 receiveBufferSize() const;

signals:
    // One per accepted announcement, while the datagram is read; the receiver of the
    // signal owns the record.
    void foundDevice(DeviceInfo* deviceInfo);
    void deleteOldDevice(QString ip);

public slots:
    void processPendingDatagrams();

private:
    void onReadable() override;
    // Reads one datagram from the descriptor into m_receiveBuffer; false when none waits.
    bool readFromDescriptor(quint32& senderIPv4, int& size);
    void handleDatagram(quint32 senderIPv4, const QByteArray& datagram);

    QUdpSocket* m_udpSocket = nullptr;
    AnnouncementDecoder m_decoder;
    quint64 m_pollId = 0;
    std::vector<char> m_receiveBuffer;
};
