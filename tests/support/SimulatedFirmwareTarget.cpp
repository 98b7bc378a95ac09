/*
 * Listens to its unit's control frames and plays the firmware side of an upgrade. Requests and
 * packets are recorded in order, and what follows each (ready, result, dropped link, new
 * whole-state record) depends on flags the test sets beforehand.
 */
#include "SimulatedFirmwareTarget.h"

#include "SimulatedUnit.h"

#include <QtEndian>

namespace zortest {

namespace {

constexpr quint16 kUpgradeRequest = 9;
constexpr quint16 kUpgradeReady = 10;
constexpr quint16 kUpgradePackage = 11;
constexpr quint16 kUpgradeResult = 16;
// The whole-state request: a get-attribute of {25, 0, 0, 0}.
const Uid kWholeState(25, 0, 0, 0);
constexpr int kPacketHeaderSize = 8;
constexpr int kFullPacketData = 1024;

} // namespace

SimulatedFirmwareTarget::SimulatedFirmwareTarget(SimulatedUnit& unit)
    : QObject(&unit)
    , m_unit(unit)
{
    connect(&unit, &SimulatedUnit::frameReceived, this, &SimulatedFirmwareTarget::onFrame);
}

QByteArray SimulatedFirmwareTarget::receivedFirmware() const
{
    QByteArray data;
    for (const QByteArray& packet : m_packets)
        data += packet.mid(kPacketHeaderSize);
    return data;
}

void SimulatedFirmwareTarget::clear()
{
    m_requests.clear();
    m_packets.clear();
}

void SimulatedFirmwareTarget::onFrame(const SimulatedFrame& frame)
{
    if (frame.frameType != 3)
        return;
    if (frame.controlCode() == kUpgradeRequest) {
        m_requests << frame.controlPayload();
        emit requestReceived();
        if (m_dropOnRequest) {
            m_unit.closeConnection();
            return;
        }
        if (m_answerReady)
            m_unit.sendControl(kUpgradeReady, QByteArray());
        return;
    }
    if (frame.controlCode() != kUpgradePackage)
        return;
    const QByteArray packet = frame.controlPayload();
    m_packets << packet;
    emit packetReceived(m_packets.size() - 1);
    // Checked after each packet is added, so a count of 0 never fires. The failure result replaces
    // the rest of the handling, so no restart follows it.
    if (m_failAfterPackets >= 0 && m_packets.size() == m_failAfterPackets) {
        sendResult(1);
        return;
    }
    // The data length sits in header bytes 4 and 5. A full 1024 means more packets follow, so 2500
    // bytes arrive as 1024, 1024 and 452, the third being last. A packet shorter than the header
    // also counts as last.
    const int length =
        packet.size() >= kPacketHeaderSize ? qFromLittleEndian<quint16>(packet.constData() + 4) : 0;
    if (length >= kFullPacketData)
        return;
    if (m_result >= 0)
        sendResult(m_result);
    if (m_restart) {
        // The new reply is set before the link drops, so the reconnect already gets it.
        if (!m_wholeStateAfterRestart.isEmpty())
            m_unit.setAttributeReply(kWholeState, m_wholeStateAfterRestart);
        m_unit.closeConnection();
        emit restarted();
    }
}

void SimulatedFirmwareTarget::sendResult(qint32 result)
{
    QByteArray payload(4, '\0');
    qToLittleEndian<qint32>(result, payload.data());
    m_unit.sendControl(kUpgradeResult, payload);
    emit resultSent(result);
}

} // namespace zortest
