#pragma once

#include "store/DeviceInfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// Turns the datagrams of the discovery port into unit records, without a socket:
// keeps one reassembly buffer per sender, cuts frames and decodes every announcement.
class AnnouncementDecoder
{
public:
    // An unfinished frame longer than this (one datagram at most) is dropped.
    static constexpr int MaxBufferedBytesPerSender = 65536;
    // At most this many senders keep unfinished bytes; a new one evicts another.
    static constexpr int MaxPendingSenders = 256;

    // Decodes the body of a type-4 frame. A short body reads as zero-filled. False for
    // a model number other than 1, 2 or 3.
    static bool decodeAnnouncement(const QByteArray& body, DeviceInfo& info);

    // Appends the datagram to the sender's buffer, cuts its frames and returns the
    // accepted announcements in frame order. An announcement is accepted only when the
    // address it names is the sender's own IPv4 address (sender 0, a non-IPv4 sender,
    // never matches). Empty buffers are released.
    QList<DeviceInfo> feedDatagram(quint32 senderIPv4, const QByteArray& datagram);

    int pendingSenderCount() const { return m_buffers.size(); }
    int pendingBytes(quint32 senderIPv4) const { return m_buffers.value(senderIPv4).size(); }

private:
    QHash<quint32, QByteArray> m_buffers;
};
