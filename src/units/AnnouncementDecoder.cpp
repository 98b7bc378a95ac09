/*
 * Decodes discovery datagrams into unit records, one sender at a time. feedDatagram joins each
 * datagram to that sender's unfinished bytes and lets FrameParser cut whole frames. It keeps any
 * remainder within the size and sender limits. It decodes each announcement frame with
 * decodeAnnouncement and keeps the result only when the address the announcement names is the
 * sender's own.
 */
#include "units/AnnouncementDecoder.h"

#include "protocol/FrameParser.h"
#include "protocol/WireRecords.h"
#include "units/Logging.h"

#include <QDebug>
#include <QHostAddress>

bool AnnouncementDecoder::decodeAnnouncement(const QByteArray& body, DeviceInfo& info)
{
    DeviceAnnouncement announcement;
    fromBytes(body, announcement);
    // deviceType minus one is cast to quint16, so 1, 2 and 3 become 0 to 2 and pass, while 0 wraps
    // to 65535 and fails.
    if (quint16(announcement.deviceType - 1) > 2)
        return false;
    // info is reset only after the type check, so a rejected body leaves info untouched, and
    // fields not read here keep their defaults.
    info = DeviceInfo();
    info.mac = TextField::latin1(announcement.macAddr);
    info.name = TextField::latin1(announcement.deviceName);
    info.ip = TextField::latin1(announcement.ipAddr);
    info.port = announcement.port;
    info.deviceType = announcement.deviceType;
    info.mode = announcement.mode != 0;
    info.isDemo = false;
    return true;
}

namespace {

bool namesSender(const DeviceInfo& info, quint32 senderIPv4)
{
    // A zero sender address matches nothing.
    if (senderIPv4 == 0)
        return false;
    QHostAddress announced;
    if (!announced.setAddress(info.ip) || announced.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    return announced.toIPv4Address() == senderIPv4;
}

} // namespace

QList<DeviceInfo> AnnouncementDecoder::feedDatagram(quint32 senderIPv4, const QByteArray& datagram)
{
    // take removes the buffer from the hash, so a sender whose bytes all form frames ends with no
    // entry.
    QByteArray buffer = m_buffers.take(senderIPv4);
    buffer.append(datagram);
    const QList<ReceivedFrame> frames = FrameParser::splitFrames(buffer);

    // buffer now holds only what splitFrames left unfinished.
    if (!buffer.isEmpty()) {
        // An oversized remainder is discarded whole; the frames already cut are still decoded
        // below.
        if (buffer.size() > MaxBufferedBytesPerSender) {
            qCDebug(lcUnits).noquote()
                << QStringLiteral("AnnouncementDecoder::feedDatagram(): dropping %1 unfinished "
                                  "bytes from %2")
                       .arg(buffer.size())
                       .arg(QHostAddress(senderIPv4).toString());
        } else {
            // QHash order is arbitrary, so the evicted sender is whichever one begin() yields.
            // This sender was taken out above, so it is never the one evicted.
            if (m_buffers.size() >= MaxPendingSenders) {
                qCDebug(lcUnits).noquote()
                    << QStringLiteral("AnnouncementDecoder::feedDatagram(): too many senders "
                                      "with unfinished frames, dropping the bytes of %1")
                           .arg(QHostAddress(m_buffers.begin().key()).toString());
                m_buffers.erase(m_buffers.begin());
            }
            m_buffers.insert(senderIPv4, buffer);
        }
    }

    QList<DeviceInfo> found;
    for (const ReceivedFrame& frame : frames) {
        if (frame.frameType != FRAME_ANNOUNCEMENT)
            continue;
        DeviceInfo info;
        if (!decodeAnnouncement(frame.body, info))
            continue;
        if (!namesSender(info, senderIPv4)) {
            qCDebug(lcUnits).noquote()
                << QStringLiteral("AnnouncementDecoder::feedDatagram(): announcement from %1 "
                                  "names another address, dropped")
                       .arg(QHostAddress(senderIPv4).toString());
            continue;
        }
        found.append(info);
    }
    return found;
}
