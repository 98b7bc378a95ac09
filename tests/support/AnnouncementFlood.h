#pragma once

#include <QObject>
#include <QTimer>
#include <QUdpSocket>

namespace zortest {

// Sends unit announcements with ever new MAC addresses from 127.0.0.1 to the discovery
// port (on 127.0.0.1 only), a burst every tick, until the count is reached; then emits
// finished. Each names address 127.0.0.1 and the given TCP port.
class AnnouncementFlood : public QObject
{
    Q_OBJECT
public:
    explicit AnnouncementFlood(quint16 unitPort, QObject* parent = nullptr);

    // False when the sending socket cannot be bound.
    bool start(int total, int perTick, int tickMs);
    int sent() const { return m_sent; }

signals:
    void finished();

private:
    void sendBurst();

    QUdpSocket m_socket;
    QTimer m_timer;
    quint16 m_unitPort;
    int m_total = 0;
    int m_perTick = 0;
    int m_sent = 0;
};

} // namespace zortest
