/*
 * Drives the packet pause with one single-shot precise timer, whose timeout is passed on as due().
 */
#include "firmware/PacketPacer.h"

PacketPacer::PacketPacer(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    // A precise timer keeps each pause close to the asked millisecond interval.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PacketPacer::due);
}

void PacketPacer::start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void PacketPacer::stop()
{
    m_timer.stop();
}

bool PacketPacer::isActive() const
{
    return m_timer.isActive();
}
