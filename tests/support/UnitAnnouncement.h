#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace zortest {

// Frames and announcements laid out byte by byte, independent of the program's own
// writers. Loopback only.

// A whole frame around a body: begin flag, length, type, reserved, body, checksum, end flag.
QByteArray frameBytes(quint16 frameType, const QByteArray& body, quint32 checksum = 0);

// A set-attribute frame around hand-written hex: begin flag, the length field as given,
// type 1, reserved, Uid bytes, value bytes, checksum 0, end flag.
QByteArray setAttributeFrame(const char* length, const char* uid, const char* value);

// The 72-byte body of a unit announcement. Texts longer than their field are cut.
QByteArray announcementBody(const QByteArray& name, const QByteArray& mac, const QByteArray& ip, quint16 port,
                            quint16 deviceType, qint32 mode);

// A type-4 frame with an announcement body.
QByteArray announcementFrame(const QByteArray& name, const QByteArray& mac,
                             const QByteArray& ip = "127.0.0.1", quint16 port = 50168, quint16 deviceType = 1,
                             qint32 mode = 1);

// Sends the bytes as one datagram to 127.0.0.1 on the discovery port from a socket
// bound to 127.0.0.1. Returns false when the datagram could not be written.
bool sendToDiscoveryPort(const QByteArray& datagram);

} // namespace zortest
