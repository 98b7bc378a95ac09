#pragma once

#include "protocol/Uid.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

namespace zortest {

// One frame as the simulated unit received it.
struct SimulatedFrame
{
    quint16 frameType = 0;
    QByteArray body; // between the 16-byte header and the checksum
    quint32 checksum = 0;
    QByteArray raw; // the whole frame

    // Control frames (type 3): the command code and the bytes after the control head.
    quint16 controlCode() const;
    QByteArray controlPayload() const;
    // Attribute frames (types 1, 2, 5): the 4 Uid bytes and the value bytes after them.
    QByteArray uidBytes() const;
    QByteArray value() const;
};

// A unit on 127.0.0.1 for tests (never another address): a TCP server on a port chosen
// by the system that takes one connection at a time (a new one replaces the last),
// records every frame it receives, and answers with canned replies.
//
//   SimulatedUnit unit;
//   QVERIFY(unit.listen());
//   NetworkController link(SimulatedUnit::address(), unit.port());
//   unit.setControlReply(GET_HARDWARE_CFG, hardwareBytes);   // answer control 24
//   unit.setAttributeReply(Uid(7, 0, 0, 0), value);           // answer get-attribute
//   link.connectClient();
//   QVERIFY(unit.waitForConnected());
//   ... QVERIFY(unit.waitForFrames(2)); unit.frames() ...
//
// Replies: a control frame whose code has a reply set is answered with a control frame
// of the same code and the set payload; a get-attribute frame (type 2) whose Uid has a
// reply set is answered with an attribute frame {Uid, value}. Nothing else is answered
// (the heartbeat neither). setSilent(true) turns all replies off.
//
// The frame reader is independent of the program's own parser: bytes before a begin
// flag are skipped, a frame with a bad end flag or a length outside 8..16 MiB loses its
// begin flag and the search goes on behind it.
class SimulatedUnit : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedUnit(QObject* parent = nullptr);
    ~SimulatedUnit() override;

    static QString address() { return QStringLiteral("127.0.0.1"); }

    // Listens on 127.0.0.1; false when that fails.
    bool listen();
    quint16 port() const;

    // Sends an announcement of this unit (its port, address 127.0.0.1) to the discovery
    // port, as a unit would. A test that does so talks to whoever listens on that port:
    // give it the ZOR_TEST_USES_DISCOVERY_PORT token like the tests that bind it.
    bool announce(const QByteArray& name, const QByteArray& mac, quint16 deviceType = 1) const;

    bool isConnected() const;
    // Run the event loop until the condition holds or the time is up.
    bool waitForConnected(int timeoutMs = 5000);
    bool waitForDisconnected(int timeoutMs = 5000);
    bool waitForFrames(int count, int timeoutMs = 5000);

    // What arrived since the last clearReceived: the frames in order, every byte in
    // order, and the reads as the socket delivered them (TCP may merge or split writes).
    const QList<SimulatedFrame>& frames() const { return m_frames; }
    QList<SimulatedFrame> framesOfType(quint16 frameType) const;
    QByteArray receivedBytes() const { return m_received; }
    QList<QByteArray> reads() const { return m_reads; }
    void clearReceived();

    void setControlReply(quint16 code, const QByteArray& payload);
    void removeControlReply(quint16 code);
    // The reply frame type is 5 (attribute data) unless given.
    void setAttributeReply(const Uid& uid, const QByteArray& value, quint16 frameType = 5);
    void setSilent(bool silent) { m_silent = silent; }

    // Writes to the connected program at once (no delay, flushed).
    void sendBytes(const QByteArray& bytes);
    // Bytes written that the system has not taken yet (the program reads too slowly).
    qint64 pendingOutput() const;
    void sendControl(quint16 code, const QByteArray& payload);
    void sendAttribute(const Uid& uid, const QByteArray& value, quint16 frameType = 5);
    // Closes the connection from the unit's side.
    void closeConnection();

    // Frame bytes as a unit sends them (control checksum: code + payload byte sum).
    static QByteArray controlFrame(quint16 code, const QByteArray& payload);
    static QByteArray attributeFrame(const Uid& uid, const QByteArray& value, quint16 frameType = 5);

signals:
    void clientConnected();
    void clientDisconnected();
    void frameReceived(const zortest::SimulatedFrame& frame);

private:
    void onNewConnection();
    void onReadyRead();
    void parseFrames();
    void answer(const SimulatedFrame& frame);

    QTcpServer* m_server = nullptr;
    QPointer<QTcpSocket> m_client;
    QByteArray m_buffer;
    QByteArray m_received;
    QList<QByteArray> m_reads;
    QList<SimulatedFrame> m_frames;
    QHash<quint16, QByteArray> m_controlReplies;
    struct AttributeReply
    {
        QByteArray value;
        quint16 frameType = 5;
    };
    QHash<quint32, AttributeReply> m_attributeReplies; // by the 4 Uid bytes
    bool m_silent = false;
};

// Hex text ("02 aa 01 aa", blanks and line breaks allowed) to bytes.
QByteArray hexBytes(const char* hex);

} // namespace zortest
