/*
 * Builds test wire bytes by hand: integers go in least-significant byte first, and text fields are
 * cut or zero-padded to a fixed width. frameBytes wraps a body between a 16-byte header and an
 * 8-byte tail, and sendToDiscoveryPort sends the result as one loopback datagram.
 */
#include "UnitAnnouncement.h"

#include "SimulatedUnit.h"

#include <QHostAddress>
#include <QUdpSocket>

namespace zortest {
namespace {

void appendLE(QByteArray& out, quint32 value, int bytes)
{
    // 0x1234 written with bytes 2 gives 34 12; any higher bytes of value are left out.
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void appendField(QByteArray& out, const QByteArray& text, int size)
{
    QByteArray field = text.left(size);
    // Text of exactly size bytes gets no trailing zero, so a reader must stop at the field's end.
    field.append(QByteArray(size - field.size(), '\0'));
    out.append(field);
}

} // namespace

QByteArray frameBytes(quint16 frameType, const QByteArray& body, quint32 checksum)
{
    QByteArray out;
    appendLE(out, 0xAA01AA02u, 4);
    // Counts the body plus 8, so a 72-byte announcement body gives 80.
    appendLE(out, quint32(body.size() + 8), 4);
    appendLE(out, frameType, 2);
    appendLE(out, 0, 2);
    appendLE(out, 0, 4);
    out.append(body);
    appendLE(out, checksum, 4);
    appendLE(out, 0x11110123u, 4);
    return out;
}

QByteArray setAttributeFrame(const char* length, const char* uid, const char* value)
{
    return hexBytes("02aa01aa") + hexBytes(length) + hexBytes("0100 0000 00000000") + hexBytes(uid) +
           hexBytes(value) + hexBytes("00000000 23011111");
}

QByteArray announcementBody(const QByteArray& name, const QByteArray& mac, const QByteArray& ip, quint16 port,
                            quint16 deviceType, qint32 mode)
{
    QByteArray out;
    appendField(out, name, 16);
    appendField(out, mac, 32);
    appendField(out, ip, 16);
    appendLE(out, port, 2);
    appendLE(out, deviceType, 2);
    appendLE(out, quint32(mode), 4);
    return out;
}

QByteArray announcementFrame(const QByteArray& name, const QByteArray& mac, const QByteArray& ip,
                             quint16 port, quint16 deviceType, qint32 mode)
{
    return frameBytes(4, announcementBody(name, mac, ip, port, deviceType, mode));
}

bool sendToDiscoveryPort(const QByteArray& datagram)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return false;
    // writeDatagram returns -1 on error, which never equals a datagram's size.
    return socket.writeDatagram(datagram, QHostAddress::LocalHost, 52350) == datagram.size();
}

} // namespace zortest
