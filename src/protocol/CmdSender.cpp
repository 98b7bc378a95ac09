/*
 * Builds the frames that go to one unit and sends them through the IDataSender link. Control
 * commands go through sendCtrlCmd, which writes header, control head, payload and a checksum
 * trailer as one frame. Attribute get and set requests go through sendPacket, which writes header,
 * Uid, and value plus trailer as three separate sends. Parameter keys become Uids through the
 * IUidLookup, which also marks secret Uids whose values stay out of the debug line. The many
 * sendXxx methods only pick a code or key and pack a payload.
 */
#include "protocol/CmdSender.h"

#include "protocol/CtrlCmd.h"
#include "protocol/FrameParser.h"
#include "protocol/IDataSender.h"
#include "protocol/IUidLookup.h"
#include "protocol/Logging.h"
#include "protocol/ParameterKeys.h"
#include "protocol/WireRecords.h"

#include <QDebug>
#include <QSet>
#include <QVector>
#include <QtEndian>

namespace {

// Length field of a control frame: control head + payload + checksum + end flag.
constexpr int ControlLengthOverhead = ControlFormat::HeadSize + FrameFormat::TrailerSize;
// Length field of an attribute frame: Uid + value + checksum + end flag.
constexpr int AttributeLengthOverhead = Uid::WireSize + FrameFormat::TrailerSize;
// Payload size of an upgrade request; shorter requests are zero-padded to it.
constexpr int UpgradeRequestSize = FirmwareUpgradeRequest::WireSize;
// sendSetPresetInfoCommand sends exactly this many bytes from its pointer: an info record followed
// by an access record.
constexpr int PresetInfoAndAccessSize = PresetInfo::WireSize + PresetAccess::WireSize;

// The per-frame line is built only when the protocol's debug output is on.
bool debugEnabled()
{
    // Checked before the line is built, so frames sent with debug output off cost no formatting.
    return lcProtocol().isDebugEnabled();
}

// Appends "00 0a ff": lower-case pairs separated by blanks.
void appendHexPairs(QByteArray& line, const uint8_t* data, int length)
{
    // Example: byte 0x0a gives '0' from the high nibble, then 'a' from the low nibble.
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < length; ++i) {
        if (i > 0)
            line += ' ';
        line += digits[data[i] >> 4];
        line += digits[data[i] & 0x0F];
    }
}

void appendNumber(QByteArray& line, unsigned value)
{
    // Ten digits hold the largest 32-bit unsigned value, 4294967295.
    char digits[10];
    int count = 0;
    // Digits come out lowest first and are appended in reverse, and do-while makes 0 print as "0".
    // Example: 407 stores 7, 0, 4 and appends 4, 0, 7.
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        line += digits[--count];
}

// The printed name of a command group, converted once per group.
const QByteArray& commandNameBytes(uint8_t cmd)
{
    // Built on the first call for all 256 command bytes, with channel, index and param zero, so
    // each frame's line takes its name without converting.
    static const QVector<QByteArray> names = []() {
        QVector<QByteArray> out(256);
        for (int i = 0; i < 256; ++i)
            out[i] = Uid::commandName(Uid(uint8_t(i), 0, 0, 0)).toLatin1();
        return out;
    }();
    return names.at(cmd);
}

// "CmdSender::sendPacket() command=1 uid=XV_ENVCMD_INPUT_LEVEL 0 0 0 dataLength=4 data=00 00 80 3f";
// a secret value shows its length only.
QByteArray packetLine(uint16_t frameType, const Uid& uid, const uint8_t* data, int length, bool secret)
{
    QByteArray line;
    // 96 bytes are reserved for the fixed text and numbers; each shown data byte adds up to three
    // characters.
    line.reserve(96 + (secret ? 0 : 3 * length));
    line += "CmdSender::sendPacket() command=";
    appendNumber(line, frameType);
    line += " uid=";
    line += commandNameBytes(uid.cmd);
    line += ' ';
    appendNumber(line, uid.channel);
    line += ' ';
    // Only the low byte of the index is printed.
    appendNumber(line, uint8_t(uid.index & 0xFF));
    line += ' ';
    appendNumber(line, uid.param);
    line += " dataLength=";
    appendNumber(line, unsigned(length));
    if (!secret) {
        line += " data=";
        appendHexPairs(line, data, length);
    }
    return line;
}

QByteArray int32Bytes(qint32 value)
{
    char bytes[4];
    // Example: 1 gives the bytes 01 00 00 00.
    qToLittleEndian<qint32>(value, bytes);
    return QByteArray(bytes, int(sizeof(bytes)));
}

} // namespace

CmdSender::CmdSender(IDataSender* link, const IUidLookup* lookup)
    : m_link(link)
    , m_lookup(lookup)
{}

Uid CmdSender::uidForKey(const QString& key) const
{
    // Without a lookup, every key maps to a default Uid.
    return m_lookup ? m_lookup->uidForKey(key) : Uid();
}

void CmdSender::sendCtrlCmd(uint8_t code, const char* payload, int length)
{
    // A null payload or a negative length sends a frame with an empty payload.
    if (!payload || length < 0)
        length = 0;
    char head[FrameFormat::HeaderSize + ControlFormat::HeadSize];
    qToLittleEndian<quint32>(FrameFormat::BeginFlag, head);
    // The length field counts control head, payload and trailer but not the frame header, so an
    // empty command gives ControlLengthOverhead alone.
    qToLittleEndian<quint32>(quint32(length + ControlLengthOverhead), head + 4);
    // Offsets 8 to 15 of the header hold the frame type, then a 16-bit field and a 32-bit field,
    // both written as zero.
    qToLittleEndian<quint16>(FRAME_CONTROL, head + 8);
    qToLittleEndian<quint16>(0, head + 10);
    qToLittleEndian<quint32>(0, head + 12);
    char* controlHead = head + FrameFormat::HeaderSize;
    // The control head is the command code followed by a 16-bit zero.
    qToLittleEndian<quint16>(code, controlHead);
    qToLittleEndian<quint16>(0, controlHead + 2);

    // The checksum covers only the control head and the payload, reduced modulo 256; the frame
    // header is not summed.
    const int checksum = (byteSum8(controlHead, ControlFormat::HeadSize) + byteSum8(payload, length)) % 256;
    char trailer[FrameFormat::TrailerSize];
    qToLittleEndian<quint32>(quint32(checksum), trailer);
    qToLittleEndian<quint32>(FrameFormat::EndFlag, trailer + 4);

    QByteArray frame;
    frame.reserve(int(sizeof(head)) + length + int(sizeof(trailer)));
    frame.append(head, int(sizeof(head)));
    if (length > 0)
        frame.append(payload, length);
    frame.append(trailer, int(sizeof(trailer)));
    // The whole frame goes to the link in a single sendData call.
    m_link->sendData(frame);
}

void CmdSender::sendPacket(uint16_t frameType, const uint8_t* data, int length, Uid uid)
{
    // A Uid the lookup marks secret gets a debug line without its value bytes. Without a lookup,
    // nothing is secret.
    sendPacket(frameType, data, length, uid, m_lookup && m_lookup->isSecretUid(uid));
}

void CmdSender::sendPacket(uint16_t frameType, const uint8_t* data, int length, Uid uid, bool secret)
{
    // Only a set frame carries value bytes; the header must count what is written.
    if (frameType != FRAME_SET_ATTRIBUTE || !data || length < 0)
        length = 0;

    if (debugEnabled())
        qCDebug(lcProtocol, "%s", packetLine(frameType, uid, data, length, secret).constData());

    // Header, Uid, and then value plus trailer leave as three sendData calls, in the order the
    // frame lays them out.
    sendFrameHeader(frameType, length);
    sendUidBytes(uid);

    char trailer[FrameFormat::TrailerSize];
    qToLittleEndian<quint32>(0, trailer); // attribute frames carry checksum 0
    qToLittleEndian<quint32>(FrameFormat::EndFlag, trailer + 4);
    QByteArray rest;
    rest.reserve(length + int(sizeof(trailer)));
    if (length > 0)
        rest.append(reinterpret_cast<const char*>(data), length);
    rest.append(trailer, int(sizeof(trailer)));
    m_link->sendData(rest);
}

void CmdSender::sendFrameHeader(uint16_t frameType, int length)
{
    char header[FrameFormat::HeaderSize];
    qToLittleEndian<quint32>(FrameFormat::BeginFlag, header);
    // The length field counts Uid, value and trailer, so a get frame, whose length is 0, gives
    // AttributeLengthOverhead.
    qToLittleEndian<quint32>(quint32(length + AttributeLengthOverhead), header + 4);
    qToLittleEndian<quint16>(frameType, header + 8);
    qToLittleEndian<quint16>(0, header + 10);
    qToLittleEndian<quint32>(0, header + 12);
    m_link->sendData(QByteArray(header, int(sizeof(header))));
}

void CmdSender::sendUidBytes(const Uid& uid)
{
    char bytes[Uid::WireSize];
    uid.writeTo(bytes);
    m_link->sendData(QByteArray(bytes, int(sizeof(bytes))));
}

void CmdSender::sendPasswordByKey(const char* key, const uint8_t* data, int length)
{
    // Password frames are always marked secret, whatever the lookup says, so their bytes never
    // reach the debug output.
    sendPacket(FRAME_SET_ATTRIBUTE, data, length, uidForKey(QLatin1String(key)), true);
}

void CmdSender::sendGetByKey(const char* key)
{
    // A get is sent for whatever Uid the lookup returns for the key, a default Uid included.
    sendGetAttribute(uidForKey(QLatin1String(key)));
}

void CmdSender::sendGetHardwareCfgCommand()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetHardwareCfgCommand()";
    sendCtrlCmd(GET_HARDWARE_CFG, nullptr, 0);
}

void CmdSender::sendGetValidPresetsCommand()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetValidPresetsCommand()";
    sendCtrlCmd(GET_VALID_PRESETS, nullptr, 0);
}

void CmdSender::sendGetPresetAttributesCommand(int presetIndex)
{
    // The preset index travels as a little-endian 32-bit payload, the same as in the recall
    // command.
    const QByteArray payload = int32Bytes(presetIndex);
    sendCtrlCmd(PRESET_ATTRIBUTES, payload.constData(), payload.size());
}

void CmdSender::sendHeartBeatCommand()
{
    sendCtrlCmd(HEARTBEAT, nullptr, 0);
}

void CmdSender::sendGetAllPresetNameCommand()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetAllPresetNameCommand()";
    sendCtrlCmd(GET_ALL_PRESET_NAME, nullptr, 0);
}

void CmdSender::sendSetPresetParaCommand(QByteArray bytes)
{
    // Unlike the other commands, this one logs its whole payload in hex.
    qCDebug(lcProtocol).noquote() << QStringLiteral("CmdSender::sendSetPresetParaCommand() ") +
                                         QString::fromLatin1(bytes.toHex());
    sendCtrlCmd(SET_PRESET_PARA, bytes.constData(), bytes.size());
}

void CmdSender::sendSetHardWareCommand(const DeviceHardwareConfig* config)
{
    qCDebug(lcProtocol) << "CmdSender::sendSetHardWareCommand()";
    // A null config sends nothing.
    if (!config)
        return;
    const QByteArray payload = toBytes(*config);
    sendCtrlCmd(SET_HARDWARE_CFG, payload.constData(), payload.size());
}

void CmdSender::sendSetPresetInfoCommand(const void* data)
{
    if (!data)
        return;
    // The caller's buffer must hold PresetInfoAndAccessSize bytes, because that many are read from
    // it unchecked.
    sendCtrlCmd(SET_PRESET_INFO, static_cast<const char*>(data), PresetInfoAndAccessSize);
}

void CmdSender::sendRestorePresetCommand(const DevicePresetAttributes* preset)
{
    // A null preset sends nothing; otherwise the record's toBytes form is the whole payload.
    if (!preset)
        return;
    const QByteArray payload = toBytes(*preset);
    sendCtrlCmd(RESTORE_PRESET, payload.constData(), payload.size());
}

void CmdSender::sendUpgradeRequestCmd(QByteArray request)
{
    qCDebug(lcProtocol) << "CmdSender::sendUpgradeRequestCmd()";
    // A short request is zero-filled. A longer one is cut to UpgradeRequestSize, since only that
    // many bytes are sent.
    if (request.size() < UpgradeRequestSize) {
        qCDebug(lcProtocol).noquote()
            << QStringLiteral("CmdSender::sendUpgradeRequestCmd(): request has %1 of %2 "
                              "bytes, the rest is sent as zero")
                   .arg(request.size())
                   .arg(UpgradeRequestSize);
        request.append(QByteArray(UpgradeRequestSize - request.size(), '\0'));
    }
    sendCtrlCmd(UPGRADE_REQUEST, request.constData(), UpgradeRequestSize);
}

void CmdSender::sendUpgradePackageCmd(QByteArray packet)
{
    // The packet is sent as given, with no size check.
    sendCtrlCmd(UPGRADE_PACKAGE, packet.constData(), packet.size());
}

void CmdSender::sendSetAttribute(Uid uid, const uint8_t* data, int length)
{
    sendPacket(FRAME_SET_ATTRIBUTE, data, length, uid);
}

void CmdSender::sendGetAttribute(Uid uid)
{
    // A get frame carries no value bytes: sendPacket gets length 0 and a null pointer.
    sendPacket(FRAME_GET_ATTRIBUTE, nullptr, 0, uid);
}

void CmdSender::sendSynDeviceInit()
{
    qCDebug(lcProtocol) << "CmdSender::sendSynDeviceInit()";
    // A get request; the sendGet methods below differ only in the key they look up.
    sendGetByKey(ParameterKey::kSynDeviceInit);
}

void CmdSender::sendSetDeviceUserModePassword(const uint8_t* data, int length)
{
    qCDebug(lcProtocol) << "CmdSender::sendSetDeviceUserModePassword()";
    sendPasswordByKey(ParameterKey::kSetDeviceUserModePassword, data, length);
}

void CmdSender::sendSetDeviceAdminModePassword(const uint8_t* data, int length)
{
    qCDebug(lcProtocol) << "CmdSender::sendSetDeviceAdminModePassword()";
    sendPasswordByKey(ParameterKey::kSetDeviceAdminModePassword, data, length);
}

void CmdSender::sendSetDeviceDeveloperModePassword(const uint8_t* data, int length)
{
    qCDebug(lcProtocol) << "CmdSender::sendSetDeviceDeveloperModePassword()";
    sendPasswordByKey(ParameterKey::kSetDeviceDeveloperModePassword, data, length);
}

void CmdSender::sendConfirmDeviceUserModePassword(const uint8_t* data, int length)
{
    qCDebug(lcProtocol) << "CmdSender::sendConfirmDeviceUserModePassword()";
    sendPasswordByKey(ParameterKey::kUserModePassword, data, length);
}

void CmdSender::sendConfirmDeviceAdminModePassword(const uint8_t* data, int length)
{
    qCDebug(lcProtocol) << "CmdSender::sendConfirmDeviceAdminModePassword()";
    sendPasswordByKey(ParameterKey::kAdminModePassword, data, length);
}

void CmdSender::sendConfirmDeviceDeveloperModePassword(const uint8_t* data, int length)
{
    qCDebug(lcProtocol) << "CmdSender::sendConfirmDeviceDeveloperModePassword()";
    sendPasswordByKey(ParameterKey::kDeveloperModePassword, data, length);
}

void CmdSender::sendClearAllUserPresetsCommand()
{
    sendCtrlCmd(CLEAR_ALL_USER_PRESETS, nullptr, 0);
}

void CmdSender::sendClearAllFactoryPresetsCommand()
{
    sendCtrlCmd(CLEAR_ALL_FACTORY_PRESETS, nullptr, 0);
}

void CmdSender::sendRecallPresetCommand(int presetIndex)
{
    // The same four-byte index payload as sendGetPresetAttributesCommand.
    const QByteArray payload = int32Bytes(presetIndex);
    sendCtrlCmd(RECALL_PRESET, payload.constData(), payload.size());
}

void CmdSender::sendClickCommand(bool flag)
{
    // The flag goes as the 32-bit word 1 or 0.
    const QByteArray payload = int32Bytes(flag ? 1 : 0);
    sendCtrlCmd(CLICK, payload.constData(), payload.size());
}

void CmdSender::sendGetUserPassword()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetUserPassword()";
    // Reads back the same key the user password is set with.
    sendGetByKey(ParameterKey::kSetDeviceUserModePassword);
}

void CmdSender::sendGetIsPowerOff()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetIsPowerOff()";
    sendGetByKey(ParameterKey::kIsPowerOff);
}

void CmdSender::sendGetOperatingMode()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetOperatingMode()";
    sendGetByKey(ParameterKey::kOperatingMode);
}

void CmdSender::sendGetParaCmdByKey(const QString& key)
{
    qCDebug(lcProtocol) << "CmdSender::sendGetParaCmdByKey()";
    sendGetAttribute(uidForKey(key));
}

void CmdSender::sendGetLockStatus()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetLockStatus()";
    sendGetByKey(ParameterKey::kLockUnit);
}

void CmdSender::sendGetCurrentUserMode()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetCurrentUserMode()";
    sendGetByKey(ParameterKey::kCurrentModeTypeSubject);
}

void CmdSender::sendGetAdminAccessRights()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetAdminAccessRights()";
    sendGetByKey(ParameterKey::kAdminAccessRights);
}

void CmdSender::sendGetUserAccessRights()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetUserAccessRights()";
    sendGetByKey(ParameterKey::kUserAccessRights);
}

void CmdSender::sendGetLockAccessRights()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetLockAccessRights()";
    sendGetByKey(ParameterKey::kLockedAcessRights);
}

void CmdSender::sendGetDeviceName()
{
    qCDebug(lcProtocol) << "CmdSender::sendGetDeviceName()";
    // Another get-by-key request; nothing here waits for the answer.
    sendGetByKey(ParameterKey::kDeviceName);
}
