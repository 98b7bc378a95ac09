/*
 * Floods the discovery port with announcements from many different units, a timer-driven burst at
 * a time. Each announcement gets a new MAC built from the running count.
 */
#include "AnnouncementFlood.h"

#include "UnitAnnouncement.h"

#include <QHostAddress>

namespace zortest {

AnnouncementFlood::AnnouncementFlood(quint16 unitPort, QObject* parent)
    : QObject(parent)
    , m_unitPort(unitPort)
{
    connect(&m_timer, &QTimer::timeout, this, &AnnouncementFlood::sendBurst);
}

bool AnnouncementFlood::start(int total, int perTick, int tickMs)
{
    // Port 0 lets the system choose any free local port for sending.
    if (!m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0))
        return false;
    m_total = total;
    m_perTick = perTick;
    m_sent = 0;
    m_timer.start(tickMs);
    return true;
}

void AnnouncementFlood::sendBurst()
{
    // The count is checked on every datagram, so the last burst stops early once total is reached.
    for (int i = 0; i < m_perTick && m_sent < m_total; ++i, ++m_sent) {
        // The count is added to 0x10000000 so there are always eight hex digits. Colons go in from
        // the right so that earlier positions do not shift. For example, count 255 gives 100000FF,
        // then 02:FE:10:00:00:FF.
        const QByteArray mac = QByteArray("02:FE:") + QByteArray::number(0x10000000 + m_sent, 16)
                                                          .right(8)
                                                          .toUpper()
                                                          .insert(6, ':')
                                                          .insert(4, ':')
                                                          .insert(2, ':');
        const QByteArray frame = announcementFrame("Flood", mac, "127.0.0.1", m_unitPort);
        m_socket.writeDatagram(frame, QHostAddress(QHostAddress::LocalHost), 52350);
    }
    // With total 0 the first tick sends nothing and finishes at once.
    if (m_sent >= m_total) {
        m_timer.stop();
        emit finished();
    }
}

} // namespace zortest
