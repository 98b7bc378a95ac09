/*
 * Plays a unit's side of the TCP link for tests. A server on the loopback address accepts a
 * connection and keeps it in m_client. Every read is logged raw and appended to a buffer that
 * parseFrames cuts into frames. Each complete frame is stored, announced by frameReceived and
 * passed to answer, which writes a canned control or attribute reply when one is set for its code
 * or Uid. The wait helpers spin the event loop, so frames are only read while a test waits or
 * otherwise runs events.
 */
#include "SimulatedUnit.h"

#include "Timeouts.h"
#include "UnitAnnouncement.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace zortest {
namespace {

// Compared with the last four bytes of a candidate frame; a mismatch makes parseFrames drop that
// begin flag and search on.
constexpr quint32 kEndFlag = 0x11110123u;
// Larger lengths are treated as garbage instead of being waited for, so a corrupt length cannot
// make the reader buffer without end.
constexpr quint32 kMaxLength = 16u * 1024u * 1024u;
const char kBeginFlagBytes[] = "\x02\xAA\x01\xAA";

// Reads four bytes at pos, least significant first; pos + 3 must lie inside the array.
quint32 le32(const QByteArray& bytes, int pos)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(quint8(bytes.at(pos + i))) << (8 * i);
    return value;
}

quint16 le16(const QByteArray& bytes, int pos)
{
    return quint16(quint8(bytes.at(pos)) | quint8(bytes.at(pos + 1)) << 8);
}

quint32 uidKey(const QByteArray& uidBytes)
{
    return le32(uidBytes, 0);
}

// Only the low 8 bits of index are kept, so Uids that differ only above them share one reply key.
QByteArray uidBytes(const Uid& uid)
{
    QByteArray out;
    out.append(char(uid.cmd));
    out.append(char(uid.channel));
    out.append(char(uid.index & 0xFF));
    out.append(char(uid.param));
    return out;
}

} // namespace

// Bodies shorter than two bytes report code 0.
quint16 SimulatedFrame::controlCode() const
{
    return body.size() >= 2 ? le16(body, 0) : 0;
}

// Skips the 2-byte code and the two zero bytes that controlFrame puts after it; empty for a body
// of four bytes or fewer.
QByteArray SimulatedFrame::controlPayload() const
{
    return body.mid(4);
}

QByteArray SimulatedFrame::uidBytes() const
{
    return body.left(4);
}

QByteArray SimulatedFrame::value() const
{
    return body.mid(4);
}

QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

SimulatedUnit::SimulatedUnit(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SimulatedUnit::onNewConnection);
}

// Detaching first keeps the socket's signals from reaching this object while it is destroyed.
SimulatedUnit::~SimulatedUnit()
{
    if (m_client) {
        m_client->disconnect(this);
        m_client->abort();
    }
}

bool SimulatedUnit::listen()
{
    return m_server->listen(QHostAddress(QHostAddress::LocalHost), 0);
}

quint16 SimulatedUnit::port() const
{
    return m_server->serverPort();
}

bool SimulatedUnit::announce(const QByteArray& name, const QByteArray& mac, quint16 deviceType) const
{
    return sendToDiscoveryPort(announcementFrame(name, mac, "127.0.0.1", port(), deviceType, 1));
}

bool SimulatedUnit::isConnected() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

bool SimulatedUnit::waitForConnected(int timeoutMs)
{
    return QTest::qWaitFor([this]() { return isConnected(); }, zortest::timeout(timeoutMs));
}

bool SimulatedUnit::waitForDisconnected(int timeoutMs)
{
    return QTest::qWaitFor([this]() { return !isConnected(); }, zortest::timeout(timeoutMs));
}

// Counts frames since the last clearReceived, so clear before waiting for a fresh count.
bool SimulatedUnit::waitForFrames(int count, int timeoutMs)
{
    return QTest::qWaitFor([this, count]() { return m_frames.size() >= count; }, zortest::timeout(timeoutMs));
}

QList<SimulatedFrame> SimulatedUnit::framesOfType(quint16 frameType) const
{
    QList<SimulatedFrame> out;
    for (const SimulatedFrame& frame : m_frames) {
        if (frame.frameType == frameType)
            out.append(frame);
    }
    return out;
}

// The parse buffer stays, so a frame that was half received before the clear is still completed
// and recorded afterwards.
void SimulatedUnit::clearReceived()
{
    m_received.clear();
    m_reads.clear();
    m_frames.clear();
}

void SimulatedUnit::setControlReply(quint16 code, const QByteArray& payload)
{
    m_controlReplies.insert(code, payload);
}

void SimulatedUnit::removeControlReply(quint16 code)
{
    m_controlReplies.remove(code);
}

void SimulatedUnit::setAttributeReply(const Uid& uid, const QByteArray& value, quint16 frameType)
{
    m_attributeReplies.insert(uidKey(uidBytes(uid)), AttributeReply{value, frameType});
}

void SimulatedUnit::sendBytes(const QByteArray& bytes)
{
    if (!m_client)
        return;
    m_client->write(bytes);
    m_client->flush();
}

qint64 SimulatedUnit::pendingOutput() const
{
    return m_client ? m_client->bytesToWrite() : 0;
}

void SimulatedUnit::sendControl(quint16 code, const QByteArray& payload)
{
    sendBytes(controlFrame(code, payload));
}

void SimulatedUnit::sendAttribute(const Uid& uid, const QByteArray& value, quint16 frameType)
{
    sendBytes(attributeFrame(uid, value, frameType));
}

void SimulatedUnit::closeConnection()
{
    if (m_client)
        m_client->disconnectFromHost();
}

// Example: code 24 with an empty payload gives the body 18 00 00 00 and checksum 24; only the low
// byte of the sum is kept.
QByteArray SimulatedUnit::controlFrame(quint16 code, const QByteArray& payload)
{
    QByteArray body;
    body.append(char(code & 0xFF));
    body.append(char(code >> 8));
    body.append(2, '\0');
    body.append(payload);
    int sum = 0;
    for (char c : body)
        sum += quint8(c);
    return frameBytes(3, body, quint32(sum & 0xFF));
}

QByteArray SimulatedUnit::attributeFrame(const Uid& uid, const QByteArray& value, quint16 frameType)
{
    // Attribute frames are sent with checksum 0.
    return frameBytes(frameType, zortest::uidBytes(uid) + value, 0);
}

void SimulatedUnit::onNewConnection()
{
    // A newer connection replaces the current one: the old socket is detached, aborted and deleted
    // later, and the buffer is cleared so its partial frame cannot merge with the new stream.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_client) {
            m_client->disconnect(this);
            m_client->abort();
            m_client->deleteLater();
        }
        m_client = socket;
        m_buffer.clear();
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, &SimulatedUnit::onReadyRead);
        // Only the current client's loss is reported; the QPointer m_client becomes null once the
        // deleted socket is gone.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            socket->deleteLater();
            if (socket == m_client)
                emit clientDisconnected();
        });
        emit clientConnected();
    }
}

void SimulatedUnit::onReadyRead()
{
    if (!m_client)
        return;
    const QByteArray bytes = m_client->readAll();
    m_reads.append(bytes);
    m_received.append(bytes);
    m_buffer.append(bytes);
    parseFrames();
}

void SimulatedUnit::parseFrames()
{
    for (;;) {
        // The frame layout read here is the begin flag, a 32-bit length at 4, a 16-bit type at 8,
        // the body from 16, then a 32-bit checksum and the end flag, making the whole frame length
        // + 16 bytes.
        const int begin = m_buffer.indexOf(QByteArray::fromRawData(kBeginFlagBytes, 4));
        if (begin < 0) {
            // Three bytes are kept because a begin flag may be split across reads.
            m_buffer = m_buffer.right(3);
            return;
        }
        m_buffer.remove(0, begin);
        if (m_buffer.size() < 8)
            return;
        const quint32 length = le32(m_buffer, 4);
        // Only the four flag bytes are dropped, so a real frame starting inside the rejected bytes
        // is still found.
        if (length < 8 || length > kMaxLength) {
            m_buffer.remove(0, 4);
            continue;
        }
        // Example: length 12 makes a 28-byte frame with a 4-byte body at 16, the checksum at 20
        // and the end flag at 24.
        const int frameSize = int(length) + 16;
        if (m_buffer.size() < frameSize)
            return;
        if (le32(m_buffer, frameSize - 4) != kEndFlag) {
            m_buffer.remove(0, 4);
            continue;
        }
        SimulatedFrame frame;
        frame.raw = m_buffer.left(frameSize);
        frame.frameType = le16(m_buffer, 8);
        frame.body = m_buffer.mid(16, int(length) - 8);
        frame.checksum = le32(m_buffer, frameSize - 8);
        m_buffer.remove(0, frameSize);
        // Stored before the signal and the reply, so handlers and waitForFrames already see it in
        // frames().
        m_frames.append(frame);
        emit frameReceived(frame);
        answer(frame);
    }
}

void SimulatedUnit::answer(const SimulatedFrame& frame)
{
    if (m_silent)
        return;
    if (frame.frameType == 3) {
        const auto it = m_controlReplies.constFind(frame.controlCode());
        if (it != m_controlReplies.constEnd())
            sendControl(frame.controlCode(), it.value());
    } else if (frame.frameType == 2 && frame.body.size() >= 4) {
        // The reply echoes the received Uid bytes followed by the stored value, with checksum 0.
        const auto it = m_attributeReplies.constFind(uidKey(frame.uidBytes()));
        if (it != m_attributeReplies.constEnd())
            sendBytes(frameBytes(it->frameType, frame.uidBytes() + it->value, 0));
    }
}

} // namespace zortest
