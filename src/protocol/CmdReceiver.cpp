/*
 * Splits the byte stream from one unit into frames and turns each frame into a sink call or a
 * signal. dispatchPending asks FrameParser::locate for the next frame at m_parsed and hands it to
 * dispatchFrame, which routes attribute frames to parseAttributeData and control frames to
 * parseCtrlCmd by their code. Bytes that arrive during a dispatch wait in m_arrived. Consumed
 * bytes are cut from the buffer only after the loop, so the frame a signal is reading stays in
 * place. Short replies are zero-padded before any fixed-size read.
 */
#include "protocol/CmdReceiver.h"

#include "protocol/CtrlCmd.h"
#include "protocol/Logging.h"

#include <QDebug>
#include <QMetaMethod>
#include <QtEndian>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr int PresetNamesSize = CmdReceiver::PresetCount * PresetName::WireSize;
constexpr int ValidPresetsSize = CmdReceiver::PresetCount * 4;

// The bytes, zero-padded to size when the unit sent fewer (with a debug line).
QByteArray padded(const QByteArray& bytes, int size, const char* what)
{
    // A longer reply is returned whole, and callers read only its first size bytes. Example: 3
    // bytes with size 4 give the 3 bytes plus one zero byte.
    if (bytes.size() >= size)
        return bytes;
    qCDebug(lcProtocol).noquote() << QStringLiteral(
                                         "CmdReceiver::parseCtrlCmd(): %1 has %2 of %3 bytes, the rest "
                                         "reads as zero")
                                         .arg(QLatin1String(what))
                                         .arg(bytes.size())
                                         .arg(size);
    QByteArray out = bytes;
    out.append(QByteArray(size - bytes.size(), '\0'));
    return out;
}

qint32 readInt32(const QByteArray& payload, const char* what)
{
    // Reads the first four bytes as little-endian, so an empty payload reads as 0.
    return qFromLittleEndian<qint32>(padded(payload, 4, what).constData());
}

} // namespace

CmdReceiver::CmdReceiver(QObject* parent)
    : QObject(parent)
{}

void CmdReceiver::receiveData(const QByteArray& bytes)
{
    // No frame limit and no deadline: every complete frame is dispatched before this returns.
    appendData(bytes);
    // A receiver that feeds more data from inside a signal only appends; the loop
    // below takes those frames in order.
    dispatchPending(std::numeric_limits<int>::max(), QDeadlineTimer(QDeadlineTimer::Forever));
}

void CmdReceiver::appendData(const QByteArray& bytes)
{
    appendData(bytes.constData(), bytes.size());
}

void CmdReceiver::appendData(const char* bytes, int size)
{
    if (size <= 0)
        return;
    // During a dispatch the current frame still points into m_buffer, and appending there could
    // move its bytes, so new data waits in m_arrived.
    if (m_dispatching)
        m_arrived.append(bytes, size);
    else
        m_buffer.append(bytes, size);
}

const DevicePresetAttributes& CmdReceiver::devicePreset() const
{
    static const DevicePresetAttributes none;
    return m_devicePreset ? *m_devicePreset : none;
}

bool CmdReceiver::dispatchPending(int maxFrames, const QDeadlineTimer& deadline)
{
    // This is a reentrant call from a signal, so it reports the previous call's result and leaves
    // the frames to the running loop.
    if (m_dispatching)
        return m_pendingFrames;
    m_dispatching = true;
    int dispatched = 0;
    bool more = false;
    // The members are read afresh for every frame: a signal may append data or clear
    // the buffer. What it appends joins the buffer between frames.
    for (;;) {
        // Data appended by the previous frame's receivers joins here, after that frame's bytes
        // were used, which keeps arrival order.
        if (!m_arrived.isEmpty()) {
            m_buffer.append(m_arrived);
            m_arrived.clear();
        }
        // The limit is checked only once a frame has gone, so a call with maxFrames 0 or an
        // expired deadline still dispatches one frame. In that case more is true even if no
        // complete frame is left.
        if (dispatched > 0 && (dispatched >= maxFrames || deadline.hasExpired())) {
            more = true;
            break;
        }
        // The pointer is taken afresh on each turn, because the append above may have reallocated
        // the buffer.
        const char* const front = m_buffer.constData() + m_parsed;
        const FrameSpan span = FrameParser::locate(front, m_buffer.size() - m_parsed);
        m_parsed += span.consumed;
        if (span.status == FrameParseStatus::NeedMore)
            break;
        // Any other status means the parser skipped bytes it could not use. They are already
        // counted in m_parsed, so the loop moves on.
        if (span.status != FrameParseStatus::Ok)
            continue; // a skip always consumes bytes
        ++dispatched;
        dispatchFrame(span.frameType, front + span.bodyOffset, span.bodySize);
    }
    m_dispatching = false;
    m_pendingFrames = more;
    if (m_parsed > 0) {
        m_buffer.remove(0, m_parsed);
        m_parsed = 0;
    }
    // Only when the loop ran out of complete frames: whatever is left is then one unfinished
    // frame, measured against MaxBufferedBytes.
    if (!more)
        dropOversizedRest();
    return more;
}

void CmdReceiver::dropOversizedRest()
{
    if (m_buffer.size() <= MaxBufferedBytes)
        return;
    qCDebug(lcProtocol).noquote()
        << QStringLiteral("CmdReceiver::receiveData(): dropping %1 bytes of an unfinished frame")
               .arg(m_buffer.size());
    m_buffer.clear();
}

void CmdReceiver::clearBuffer()
{
    m_arrived.clear();
    m_pendingFrames = false;
    if (m_dispatching) {
        // The frame in hand still reads its bytes: they go when its dispatch returns.
        m_parsed = m_buffer.size();
        return;
    }
    m_buffer.clear();
    m_parsed = 0;
}

void CmdReceiver::dispatchFrame(quint16 frameType, const char* body, int size)
{
    switch (frameType) {
    case FRAME_SET_ATTRIBUTE:
    case FRAME_GET_ATTRIBUTE:
    case FRAME_ATTRIBUTE_DATA:
        parseAttributeData(body, size);
        break;
    case FRAME_CONTROL:
        parseCtrlCmd(QByteArray(body, size));
        break;
    default:
        break;
    }
}

void CmdReceiver::parseAttributeData(const char* body, int size)
{
    // A body too short to hold the Uid is dropped without a sink call or a signal.
    if (size < Uid::WireSize) {
        qCDebug(lcProtocol).noquote()
            << QStringLiteral("CmdReceiver::parseAttributeData(): body of %1 bytes has no "
                              "Uid, dropped")
                   .arg(size);
        return;
    }
    const Uid uid = Uid::fromWire(body);
    const int length = size - Uid::WireSize;
    const char* const bytes = body + Uid::WireSize;
    if (m_attributeSink)
        m_attributeSink->onAttributeData(uid, reinterpret_cast<const uint8_t*>(bytes), length);
    // Looked up once. When no receiver is connected, the copy below is skipped, which spares
    // frequent attribute frames an allocation.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&CmdReceiver::gotAttributeData);
    if (!isSignalConnected(signal))
        return;
    // A buffer of exactly the value's size, so a receiver cannot read past it unseen
    // (nor change the frame's bytes).
    std::unique_ptr<uint8_t[]> value(new uint8_t[size_t(length)]);
    if (length > 0)
        std::memcpy(value.get(), bytes, size_t(length));
    emit gotAttributeData(uid, value.get(), length);
}

void CmdReceiver::parseCtrlCmd(const QByteArray& body)
{
    // A body shorter than the control head gets its code read from zero-filled bytes, so the code
    // is always defined.
    const QByteArray head =
        padded(body.left(ControlFormat::HeadSize), ControlFormat::HeadSize, "control head");
    const quint16 code = qFromLittleEndian<quint16>(head.constData());
    const QByteArray payload = body.mid(ControlFormat::HeadSize);

    switch (code) {
    case PRESET_ATTRIBUTES:
        parseCtrlCmdPresetAttributes(payload);
        break;
    case RECALL_PRESET:
        parseCtrlCmdRecallPreset(payload);
        break;
    case UPGRADE_READY:
        emit upgradeReady();
        break;
    case UPGRADE_RESULT:
        parseCtrlCmdUpgradeResult(payload);
        break;
    case GET_ALL_PRESET_NAME:
        parseCtrlCmdPresetNames(payload);
        break;
    case GET_VALID_PRESETS:
        parseCtrlCmdValidPresets(payload);
        break;
    case RESTORE_PRESET:
        emit receivedRestorePresetAckValue(readInt32(payload, "restore preset reply"));
        break;
    case SET_HARDWARE_CFG:
        emit receivedSetHardwareCfg(readInt32(payload, "set hardware reply"));
        break;
    case GET_HARDWARE_CFG: {
        DeviceHardwareConfig config;
        fromBytes(payload, config);
        emit receivedGetHardwareCfg(config);
        break;
    }
    default:
        break;
    }
}

void CmdReceiver::parseCtrlCmdRecallPreset(const QByteArray& payload)
{
    // The record is kept across replies: devicePreset() returns it even when the checks below
    // fail.
    if (!m_devicePreset)
        m_devicePreset = std::make_unique<DevicePresetAttributes>();
    DevicePresetAttributes& preset = *m_devicePreset;
    fromBytes(payload, preset);
    qCDebug(lcProtocol).noquote() << QStringLiteral("m_devicePreset.info.index %1").arg(preset.info.index);
    qCDebug(lcProtocol).noquote() << QStringLiteral("m_devicePreset.endMask %1").arg(preset.endMask);
    qCDebug(lcProtocol).noquote() << QStringLiteral("m_devicePreset.checksum %1").arg(preset.checksum);

    int sum = 0;
    // checkPresetRecord also returns the computed sum, which is logged before a checksum mismatch
    // is reported.
    const PresetRecordCheck check = checkPresetRecord(preset, &sum);
    // A bad begin or end mask stops here, before the sum is logged. Neither failure emits
    // anything.
    if (check == PresetRecordCheck::BadMasks) {
        qCDebug(lcProtocol) << "beginMask or endMask error!";
        return;
    }
    qCDebug(lcProtocol).noquote() << QStringLiteral("checksum %1").arg(sum);
    if (check != PresetRecordCheck::Ok) {
        qCDebug(lcProtocol) << "checksum  error!";
        return;
    }
    // Both signals go only for a record that passed. The first one hands over the stored record by
    // reference.
    emit receivedRecallPresetAttributes(preset);
    emit receivedRecallPresetAndUpdateMixerUI();
}

void CmdReceiver::parseCtrlCmdPresetAttributes(const QByteArray& payload)
{
    DevicePresetAttributes record;
    fromBytes(payload, record);
    qCDebug(lcProtocol).noquote() << QStringLiteral("CmdReceiver::parseCtrlCmdPresetAttributes() %1 %2")
                                         .arg(record.dsp.xoverFilters[0].frequency)
                                         .arg(record.dsp.xoverFilters[1].frequency);
    emit receivedPresetAttributes(record);
}

void CmdReceiver::parseCtrlCmdPresetNames(const QByteArray& payload)
{
    // The reply is padded to all PresetCount names, so the copy below never reads past it.
    const QByteArray names = padded(payload, PresetNamesSize, "preset names reply");
    // Allocated once and then reused, so the emitted pointer stays valid until the next names
    // reply overwrites it.
    if (!m_presetNames)
        m_presetNames = std::make_unique<PresetName[]>(PresetCount);
    for (int i = 0; i < PresetCount; ++i)
        std::memcpy(m_presetNames[i].name, names.constData() + i * PresetName::WireSize,
                    PresetName::WireSize);
    emit receivedPresetNames(m_presetNames.get());
}

void CmdReceiver::parseCtrlCmdValidPresets(const QByteArray& payload)
{
    const QByteArray words = padded(payload, ValidPresetsSize, "valid presets reply");
    // A stack array, so the pointer the signal carries is valid only during the emit.
    int values[PresetCount];
    for (int i = 0; i < PresetCount; ++i)
        values[i] = qFromLittleEndian<qint32>(words.constData() + i * 4);
    emit receivedValidPresetIndexs(values);
}

void CmdReceiver::parseCtrlCmdUpgradeResult(const QByteArray& payload)
{
    // Zero, which is also what an empty payload reads as, emits upgradeSuc. Any other value emits
    // upgradeFail.
    if (readInt32(payload, "upgrade result") == 0)
        emit upgradeSuc();
    else
        emit upgradeFail();
}
