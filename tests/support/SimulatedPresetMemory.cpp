/*
 * Plays a unit's preset memory on top of a SimulatedUnit: kLocations records of 1428 bytes, one
 * occupied word per location, and 136 bytes of hardware data, all read or changed through control
 * frames. Tests fill it with setPreset, fill or clear, and tune its answers through the
 * acknowledge values, a reply delay and a wrong-index location.
 */
#include "SimulatedPresetMemory.h"

#include "SimulatedUnit.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetDataConverter.h"
#include "protocol/WireRecords.h"

#include <QTimer>
#include <QtEndian>

namespace zortest {
namespace {

constexpr int kRecordSize = 1428;
constexpr int kIndexOffset = 20; // begin mask, 16 name bytes, then the int32 location

QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

QByteArray emptyRecord(int location)
{
    QByteArray record(kRecordSize, '\0');
    // The record is zeros apart from the location at offset 20, so even an empty location reports
    // its own index.
    qToLittleEndian<qint32>(location, record.data() + kIndexOffset);
    return record;
}

} // namespace

SimulatedPresetMemory::SimulatedPresetMemory(SimulatedUnit& unit)
    : QObject(&unit)
    , m_unit(unit)
    , m_records(kLocations)
    , m_words(kLocations, 0)
    , m_hardware(136, '\0')
{
    for (int i = 0; i < kLocations; ++i)
        m_records[i] = emptyRecord(i);
    connect(&unit, &SimulatedUnit::frameReceived, this, &SimulatedPresetMemory::onFrame);
}

QByteArray SimulatedPresetMemory::presetRecord(int location, const QString& name)
{
    PresetData preset;
    // Only index and name are set; the rest of the record is whatever the converter makes of an
    // otherwise empty PresetData.
    preset[QStringLiteral("CurrentPresetIndex")].value = QVariant(qint32(location));
    preset[QStringLiteral("CurrentPresetName")].value = QVariant(name);
    DevicePresetAttributes record;
    PresetDataConverter().presetDataToDevicePreset(record, preset);
    return toBytes(record);
}

void SimulatedPresetMemory::setPreset(int location, const QByteArray& record)
{
    m_records[location] = record;
    // Word 1 marks the location as holding a preset; clear sets it back to 0.
    m_words[location] = 1;
}

void SimulatedPresetMemory::fill(const QVector<int>& locations)
{
    for (int location : locations)
        setPreset(location, presetRecord(location, QStringLiteral("Preset %1").arg(location)));
}

void SimulatedPresetMemory::clear(int location)
{
    m_records[location] = emptyRecord(location);
    m_words[location] = 0;
}

void SimulatedPresetMemory::acknowledge(quint16 code, qint32 ack)
{
    const auto send = [this, code, ack] {
        m_unit.sendControl(code, le32(ack));
        ++m_acksSent;
    };
    // A delayed reply runs on a timer tied to this object and counts in m_acksSent only once it
    // has gone out.
    if (m_replyDelayMs > 0)
        QTimer::singleShot(m_replyDelayMs, this, send);
    else
        send();
}

void SimulatedPresetMemory::onFrame(const SimulatedFrame& frame)
{
    if (!m_answering || frame.frameType != 3)
        return;
    const QByteArray payload = frame.controlPayload();
    switch (frame.controlCode()) {
    case 19: {
        QByteArray words;
        // Replies with one little-endian int32 per location, in location order.
        for (qint32 word : qAsConst(m_words))
            words += le32(word);
        m_unit.sendControl(19, words);
        break;
    }
    case 3: {
        if (payload.size() < 4)
            return;
        int location = qFromLittleEndian<qint32>(payload.constData());
        if (location < 0 || location >= kLocations)
            return;
        // With m_wrongIndexFor set to 5, a request for 5 gets the record of 6; the last location
        // is never shifted.
        if (location == m_wrongIndexFor && location + 1 < kLocations)
            ++location;
        m_unit.sendControl(3, m_records.at(location));
        break;
    }
    case 20: {
        if (payload.size() < kRecordSize)
            return;
        const int location = qFromLittleEndian<qint32>(payload.constData() + kIndexOffset);
        // The record is kept only when the acknowledge value is 0 and its location is in range;
        // the acknowledgement is sent either way.
        if (m_restoreAck == 0 && location >= 0 && location < kLocations) {
            setPreset(location, payload.left(kRecordSize));
            ++m_restoredCount;
        }
        acknowledge(20, m_restoreAck);
        break;
    }
    case 23:
        // Likewise, only an acknowledge value of 0 keeps the first 136 bytes, which control 24
        // then returns.
        if (m_hardwareAck == 0)
            m_hardware = payload.left(136);
        acknowledge(23, m_hardwareAck);
        break;
    case 24:
        m_unit.sendControl(24, m_hardware);
        break;
    default:
        break;
    }
}

} // namespace zortest
