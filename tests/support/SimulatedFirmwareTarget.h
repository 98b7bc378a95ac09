#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

namespace zortest {

class SimulatedUnit;
struct SimulatedFrame;

// The firmware side of a simulated unit: takes an upgrade request (control 9) and
// answers it with "ready" (control 10), takes the packets (control 11) and, after the
// last one (the first with fewer than 1024 data bytes), reports the result (control 16
// with an int32: 0 success, anything else failure). A unit set to restart then drops
// its link, as a unit that flashes its new firmware does; once connected again it
// answers the whole-state request with the record given (the new firmware's version).
//
//   SimulatedUnit unit;
//   SimulatedFirmwareTarget firmware(unit);
//   firmware.setResult(1);           // the unit reports a failure
//   firmware.setFailAfterPackets(2); // ... already after the second packet
//   firmware.setResult(-1);          // no result at all ...
//   firmware.setRestartAfterLastPacket(true, wholeState); // ... but a restart
class SimulatedFirmwareTarget : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedFirmwareTarget(SimulatedUnit& unit);

    // Answer the request with "ready" (on by default).
    void setAnswerReady(bool on) { m_answerReady = on; }
    // Result after the last packet (0 by default); a negative value sends none.
    void setResult(qint32 result) { m_result = result; }
    // Report a failure once this many packets have arrived (-1, the default: never).
    void setFailAfterPackets(int count) { m_failAfterPackets = count; }
    // Drop the link after the last packet (and its result, if any); from then on the
    // unit answers the whole-state request with wholeState, unless that is empty.
    void setRestartAfterLastPacket(bool on, const QByteArray& wholeState = QByteArray())
    {
        m_restart = on;
        m_wholeStateAfterRestart = wholeState;
    }
    // Drop the link as soon as the upgrade request arrives, without answering it.
    void setDropOnRequest(bool on) { m_dropOnRequest = on; }

    const QList<QByteArray>& requests() const { return m_requests; }
    const QList<QByteArray>& packets() const { return m_packets; }
    // The data bytes of all packets so far, in order.
    QByteArray receivedFirmware() const;
    void clear();

signals:
    void requestReceived();
    void packetReceived(int index);
    void resultSent(qint32 result);
    void restarted();

private:
    void onFrame(const SimulatedFrame& frame);
    void sendResult(qint32 result);

    SimulatedUnit& m_unit;
    bool m_answerReady = true;
    qint32 m_result = 0;
    int m_failAfterPackets = -1;
    bool m_restart = false;
    bool m_dropOnRequest = false;
    QByteArray m_wholeStateAfterRestart;
    QList<QByteArray> m_requests;
    QList<QByteArray> m_packets;
};

} // namespace zortest
