#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

namespace zortest {

class SimulatedUnit;
struct SimulatedFrame;

// The preset memory of a simulated unit: 100 locations of 1428-byte preset records and
// a 136-byte hardware configuration (little-endian, as the unit sends it). Answers, as
// soon as the request arrives:
//   19  the 100 occupancy words (1 occupied, 0 empty, or what setOccupancyWord set)
//   3   the record stored at the int32 location (a zero record naming it when empty)
//   20  stores the record at the location it names, answers the restore ack
//   23  stores the configuration, answers the hardware ack
//   24  the configuration
// With a reply delay, 20 and 23 store at once and answer that many ms later.
// The unit's own canned replies must not be set for these codes.
class SimulatedPresetMemory : public QObject
{
public:
    static constexpr int kLocations = 100;

    explicit SimulatedPresetMemory(SimulatedUnit& unit);

    // A record of a preset with the default items, the location and the name.
    static QByteArray presetRecord(int location, const QString& name);

    void setPreset(int location, const QByteArray& record);
    void fill(const QVector<int>& locations); // presetRecord(l, "Preset l") at each
    void clear(int location);
    QByteArray preset(int location) const { return m_records.at(location); }
    bool isOccupied(int location) const { return m_words.at(location) == 1; }
    // The word that command 19 reports for the location (the record stays).
    void setOccupancyWord(int location, qint32 word) { m_words[location] = word; }

    void setHardwareConfig(const QByteArray& bytes) { m_hardware = bytes; }
    QByteArray hardwareConfig() const { return m_hardware; }

    void setRestoreAck(qint32 ack) { m_restoreAck = ack; }
    void setHardwareAck(qint32 ack) { m_hardwareAck = ack; }
    // Answer nothing at all while false.
    void setAnswering(bool answering) { m_answering = answering; }
    // A preset request for this location is answered with the record of the next one.
    void setWrongIndexFor(int location) { m_wrongIndexFor = location; }
    // Number of records stored by command 20.
    int restoredCount() const { return m_restoredCount; }
    void setReplyDelay(int ms) { m_replyDelayMs = ms; }
    // Acknowledgements of commands 20 and 23 sent so far.
    int acksSent() const { return m_acksSent; }

private:
    void onFrame(const SimulatedFrame& frame);
    void acknowledge(quint16 code, qint32 ack);

    SimulatedUnit& m_unit;
    QVector<QByteArray> m_records;
    QVector<qint32> m_words;
    QByteArray m_hardware;
    qint32 m_restoreAck = 0;
    qint32 m_hardwareAck = 0;
    bool m_answering = true;
    int m_wrongIndexFor = -1;
    int m_restoredCount = 0;
    int m_replyDelayMs = 0;
    int m_acksSent = 0;
};

} // namespace zortest
