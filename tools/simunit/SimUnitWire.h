#pragma once

// The bytes a simulated unit sends: frames, its announcement and its whole-state record.
// Shared by the hand-run simulated unit (tools/simunit) and the scaling benchmark.

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace simwire {

constexpr quint32 kBeginFlag = 0xAA01AA02u;
constexpr quint32 kEndFlag = 0x11110123u;
constexpr int kHeaderSize = 16;
constexpr quint16 kDiscoveryPort = 52350;
constexpr int kInitSize = 1676;

inline void appendLE(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

inline void appendText(QByteArray& out, const QByteArray& text, int size)
{
    QByteArray field = text.left(size);
    field.append(QByteArray(size - field.size(), '\0'));
    out.append(field);
}

inline void putLE(QByteArray& out, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, out.data() + offset);
}

inline void putFloat(QByteArray& out, int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    putLE(out, offset, bits);
}

// begin flag, length (body + 8), type, two reserved fields, body, checksum, end flag
inline QByteArray frame(quint16 type, const QByteArray& body)
{
    QByteArray out;
    appendLE(out, kBeginFlag, 4);
    appendLE(out, quint32(body.size() + 8), 4);
    appendLE(out, type, 2);
    appendLE(out, 0, 2);
    appendLE(out, 0, 4);
    out.append(body);
    appendLE(out, 0, 4);
    appendLE(out, kEndFlag, 4);
    return out;
}

// One frame taken from the front of what arrived: its type and body (between the header
// and the checksum). Bytes before a begin flag and frames of impossible length are
// dropped; false while no whole frame is there.
inline bool takeFrame(QByteArray& buffer, quint16& type, QByteArray& body)
{
    for (;;) {
        const int begin = buffer.indexOf(QByteArray("\x02\xaa\x01\xaa", 4));
        if (begin < 0) {
            buffer.clear();
            return false;
        }
        buffer.remove(0, begin);
        if (buffer.size() < kHeaderSize)
            return false;
        const quint32 length = qFromLittleEndian<quint32>(buffer.constData() + 4);
        if (length < 8 || length > 1u << 20) {
            buffer.remove(0, 4);
            continue;
        }
        const int total = kHeaderSize + int(length);
        if (buffer.size() < total)
            return false;
        type = qFromLittleEndian<quint16>(buffer.constData() + 8);
        body = buffer.mid(kHeaderSize, int(length) - 8);
        buffer.remove(0, total);
        return true;
    }
}

// The 72-byte announcement body of a stereo unit on 127.0.0.1.
inline QByteArray announcementBody(const QByteArray& name, const QByteArray& mac, quint16 port, quint16 model)
{
    QByteArray body;
    appendText(body, name, 16);
    appendText(body, mac, 32);
    appendText(body, "127.0.0.1", 16);
    appendLE(body, port, 2);
    appendLE(body, model, 2);
    appendLE(body, 1, 4); // stereo
    return body;
}

// The whole-state record: preset info (20), preset access (48), modes (72), network (88),
// DSP block (1352), system configuration (48), versions (48); then the unit ID. Admin mode
// with every access right.
inline QByteArray wholeState()
{
    QByteArray init(kInitSize, '\0');
    std::memcpy(init.data(), "Sim Preset", 10);
    putLE(init, 52, 3); // preset rights: locked, user, admin
    putLE(init, 56, 3);
    putLE(init, 60, 3);
    putLE(init, 76, 1); // admin mode
    std::memcpy(init.data() + 148, "127.0.0.1", 9);
    std::memcpy(init.data() + 164, "255.0.0.0", 9);
    // System configuration at 1580: eight words, then the locked, user, admin rights words.
    for (int rights = 0; rights < 3; ++rights)
        putLE(init, 1580 + 32 + 4 * rights, 0x7FF);
    std::memcpy(init.data() + 1628 + 16, "1.2.0", 5);
    std::memcpy(init.data() + 1628 + 32, "1.1.0", 5);
    return init + QByteArray("SIM-0001", 9);
}

} // namespace simwire
