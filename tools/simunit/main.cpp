// A unit on 127.0.0.1 that the program can find and talk to:
//   - announces itself to 127.0.0.1:52350 once a second (type-4 frame, 72-byte body);
//   - takes one TCP connection at a time on a port chosen by the system;
//   - answers the whole-state request (get-attribute 19 00 00 00) with a whole-state
//     record: admin mode, every access right, output levels of 0 dB;
//   - sends its meter record (attribute 14 00 00 00) ten times a second, the two output
//     levels swinging between -36 and -4 dB;
//   - prints every set-attribute it receives as "uid: value" in hex.
// Nothing but loopback is ever used.
//
//   simunit [name] [mac] [model]      defaults: SimUnit 02:00:00:00:5a:01 1

#include "SimUnitWire.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using simwire::announcementBody;
using simwire::frame;
using simwire::kDiscoveryPort;
using simwire::putFloat;
using simwire::wholeState;

class SimUnit : public QObject
{
public:
    SimUnit(const QByteArray& name, const QByteArray& mac, quint16 model)
        : m_name(name)
        , m_mac(mac)
        , m_model(model)
    {
        if (!m_server.listen(QHostAddress(QHostAddress::LocalHost), 0))
            qFatal("cannot listen on 127.0.0.1");
        std::printf("simulated unit %s (%s) on 127.0.0.1:%u\n", name.constData(), mac.constData(),
                    m_server.serverPort());
        std::fflush(stdout);
        connect(&m_server, &QTcpServer::newConnection, this, &SimUnit::onNewConnection);
        connect(&m_announceTimer, &QTimer::timeout, this, &SimUnit::announce);
        m_announceTimer.start(1000);
        connect(&m_meterTimer, &QTimer::timeout, this, &SimUnit::sendMeters);
        m_meterTimer.start(100);
        announce();
    }

private:
    void announce()
    {
        const QByteArray body = announcementBody(m_name, m_mac, m_server.serverPort(), m_model);
        m_udp.writeDatagram(frame(4, body), QHostAddress(QHostAddress::LocalHost), kDiscoveryPort);
    }

    void onNewConnection()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            if (m_client)
                m_client->abort();
            m_client = socket;
            m_buffer.clear();
            std::printf("connected\n");
            std::fflush(stdout);
            connect(socket, &QTcpSocket::readyRead, this, &SimUnit::onReadyRead);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void onReadyRead()
    {
        m_buffer += m_client->readAll();
        quint16 type = 0;
        QByteArray body;
        while (simwire::takeFrame(m_buffer, type, body))
            handle(type, body);
    }

    void handle(quint16 type, const QByteArray& body)
    {
        const QByteArray uid = body.left(4);
        if (type == 2 && uid == QByteArray("\x19\x00\x00\x00", 4)) {
            std::printf("whole state asked for\n");
            send(frame(5, uid + wholeState()));
        } else if (type == 1) {
            std::printf("set %s: %s\n", uid.toHex(' ').constData(), body.mid(4).toHex(' ').constData());
        }
        std::fflush(stdout);
    }

    void sendMeters()
    {
        if (!m_client || m_client->state() != QAbstractSocket::ConnectedState)
            return;
        m_phase += 0.15;
        QByteArray record(48, '\0');
        for (int i = 0; i < 12; ++i)
            putFloat(record, 4 * i, -30.0f);
        putFloat(record, 24, float(-20 + 16 * std::sin(m_phase)));
        putFloat(record, 28, float(-20 + 16 * std::cos(m_phase * 0.7)));
        send(frame(5, QByteArray("\x14\x00\x00\x00", 4) + record));
    }

    void send(const QByteArray& bytes)
    {
        if (m_client && m_client->state() == QAbstractSocket::ConnectedState)
            m_client->write(bytes);
    }

    QByteArray m_name;
    QByteArray m_mac;
    quint16 m_model;
    QTcpServer m_server;
    QUdpSocket m_udp;
    QPointer<QTcpSocket> m_client;
    QByteArray m_buffer;
    QTimer m_announceTimer;
    QTimer m_meterTimer;
    double m_phase = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QByteArray name = args.value(1, QStringLiteral("SimUnit")).toLatin1();
    const QByteArray mac = args.value(2, QStringLiteral("02:00:00:00:5a:01")).toLatin1();
    const quint16 model = quint16(args.value(3, QStringLiteral("1")).toUInt());
    SimUnit unit(name, mac, model);
    return app.exec();
}
