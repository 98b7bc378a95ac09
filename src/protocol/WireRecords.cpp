/*
 * Implements the byte form of the protocol records. setWireFormat fixes little-endian order and
 * 4-byte floats, and TextField converts fixed-size zero-padded text arrays. One pair of
 * QDataStream operators per record writes and reads its fields in struct order. Larger records
 * such as DevicePresetAttributes and DeviceInitData stream their sub-records through the smaller
 * ones' operators, so field order here must match the header's layout asserts. padToSize lets
 * fromBytes zero-fill short input, and the preset checksum is taken over the bytes toBytes
 * produces rather than over memory.
 */
#include "protocol/WireRecords.h"

#include "protocol/FrameParser.h"
#include "protocol/Logging.h"

#include <QDebug>
#include <QIODevice>
#include <cstring>

// QDataStream's defaults are big-endian and 8-byte floats. Those would, for example, make the
// twelve MeterLevels floats take 96 bytes instead of 48.
void setWireFormat(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

namespace TextField {

// A 16-byte field holding "AB" then zeros yields the 2 bytes "AB"; a field with no zero byte
// yields all 16. A null field or size <= 0 gives an empty array.
QByteArray bytes(const char* field, int size)
{
    if (!field || size <= 0)
        return QByteArray();
    const void* zero = std::memchr(field, 0, size_t(size));
    const int length = zero ? int(static_cast<const char*>(zero) - field) : size;
    return QByteArray(field, length);
}

// Every byte maps to one character, so bytes 0x80 to 0xFF convert too.
QString latin1(const char* field, int size)
{
    const QByteArray text = bytes(field, size);
    return QString::fromLatin1(text.constData(), text.size());
}

// Clearing first leaves no old bytes after shorter text. Text longer than the field is cut with no
// ending zero: 20 bytes into a 16-byte field keep the first 16, and bytes() later reads all 16
// back.
void assign(char* field, int size, const QByteArray& text)
{
    if (!field || size <= 0)
        return;
    std::memset(field, 0, size_t(size));
    std::memcpy(field, text.constData(), size_t(qMin(size, text.size())));
}

} // namespace TextField

namespace {

// Always exactly N bytes, zeros after the text included, so the record keeps its wire size
// whatever the text holds.
template <int N>
void writeText(QDataStream& out, const char (&field)[N])
{
    out.writeRawData(field, N);
}

// Missing bytes stay zero.
template <int N>
void readText(QDataStream& in, char (&field)[N])
{
    // Cleared first because readRawData stops where the data ends; with 5 bytes left, only 5 of a
    // 16-byte field get filled.
    std::memset(field, 0, N);
    in.readRawData(field, N);
}

// Each item goes through its own operator, so 20 DspEqBand records write 20 × 20 = 400 bytes.
template <typename T, int N>
void writeArray(QDataStream& out, const T (&items)[N])
{
    for (const T& item : items)
        out << item;
}

// Reads in index order, matching writeArray, so element n returns to slot n.
template <typename T, int N>
void readArray(QDataStream& in, T (&items)[N])
{
    for (T& item : items)
        in >> item;
}

// Everything left in the stream's device.
QByteArray readRest(QDataStream& in)
{
    // readAll starts at the device's current position, right after the fields already read. An
    // empty result comes back when there is no device or an earlier read left the stream not Ok.
    QIODevice* device = in.device();
    if (!device || in.status() != QDataStream::Ok)
        return QByteArray();
    return device->readAll();
}

} // namespace

namespace WireRecords {

// 1000 bytes for the 1428-byte DevicePresetAttributes get 428 zero bytes appended and return
// false. Input of 1428 bytes or more is left as it is and returns true.
bool padToSize(QByteArray& bytes, int size, const char* recordName)
{
    if (bytes.size() >= size)
        return true;
    qCDebug(lcProtocol).noquote()
        << QStringLiteral("WireRecords::fromBytes(): %1 has %2 of %3 bytes, the rest reads as zero")
               .arg(QLatin1String(recordName))
               .arg(bytes.size())
               .arg(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return false;
}

} // namespace WireRecords

// Exactly 16 raw bytes with no length prefix.
QDataStream& operator<<(QDataStream& out, const PresetName& r)
{
    writeText(out, r.name);
    return out;
}

QDataStream& operator>>(QDataStream& in, PresetName& r)
{
    readText(in, r.name);
    return in;
}

// Name then index: 16 + 4 = 20 bytes.
QDataStream& operator<<(QDataStream& out, const PresetInfo& r)
{
    writeText(out, r.name);
    out << r.index;
    return out;
}

QDataStream& operator>>(QDataStream& in, PresetInfo& r)
{
    readText(in, r.name);
    in >> r.index;
    return in;
}

// Two 16-byte passwords, then three rights words and one reserved word: 32 + 16 = 48 bytes.
QDataStream& operator<<(QDataStream& out, const PresetAccess& r)
{
    writeText(out, r.adminPassword);
    writeText(out, r.developerPassword);
    out << r.lockedAccessRights << r.userAccessRights << r.adminAccessRights << r.reserved;
    return out;
}

QDataStream& operator>>(QDataStream& in, PresetAccess& r)
{
    readText(in, r.adminPassword);
    readText(in, r.developerPassword);
    in >> r.lockedAccessRights >> r.userAccessRights >> r.adminAccessRights >> r.reserved;
    return in;
}

// Numbers come before the name here, the reverse of PresetInfo.
QDataStream& operator<<(QDataStream& out, const DspMixerInput& r)
{
    out << r.level << r.mute;
    writeText(out, r.name);
    return out;
}

QDataStream& operator>>(QDataStream& in, DspMixerInput& r)
{
    in >> r.level >> r.mute;
    readText(in, r.name);
    return in;
}

// level, mute, link, then 16 name bytes: 28 bytes.
QDataStream& operator<<(QDataStream& out, const DspInputChannel& r)
{
    out << r.level << r.mute << r.link;
    writeText(out, r.name);
    return out;
}

QDataStream& operator>>(QDataStream& in, DspInputChannel& r)
{
    in >> r.level >> r.mute >> r.link;
    readText(in, r.name);
    return in;
}

QDataStream& operator<<(QDataStream& out, const DspOutputChannel& r)
{
    out << r.level << r.mute << r.phase << r.link;
    writeText(out, r.name);
    return out;
}

QDataStream& operator>>(QDataStream& in, DspOutputChannel& r)
{
    in >> r.level >> r.mute >> r.phase >> r.link;
    readText(in, r.name);
    return in;
}

// Three integer words, then gain and Q as floats: 20 bytes.
QDataStream& operator<<(QDataStream& out, const DspEqBand& r)
{
    out << r.isSumEnable << r.filterType << r.frequency << r.dBgain << r.qFactor;
    return out;
}

QDataStream& operator>>(QDataStream& in, DspEqBand& r)
{
    in >> r.isSumEnable >> r.filterType >> r.frequency >> r.dBgain >> r.qFactor;
    return in;
}

QDataStream& operator<<(QDataStream& out, const DspDelay& r)
{
    out << r.delayType << r.delay;
    return out;
}

QDataStream& operator>>(QDataStream& in, DspDelay& r)
{
    in >> r.delayType >> r.delay;
    return in;
}

QDataStream& operator<<(QDataStream& out, const DspCompressor& r)
{
    out << r.treshold << r.attackTime << r.holdTime << r.releaseTime << r.ratio << r.dBgain;
    return out;
}

QDataStream& operator>>(QDataStream& in, DspCompressor& r)
{
    in >> r.treshold >> r.attackTime >> r.holdTime >> r.releaseTime >> r.ratio >> r.dBgain;
    return in;
}

QDataStream& operator<<(QDataStream& out, const DspRmsLimiter& r)
{
    out << r.levelControl << r.releaseTime;
    return out;
}

QDataStream& operator>>(QDataStream& in, DspRmsLimiter& r)
{
    in >> r.levelControl >> r.releaseTime;
    return in;
}

QDataStream& operator<<(QDataStream& out, const DspPeakLimiter& r)
{
    out << r.vpkControl << r.ohm << r.watt << r.dBu << r.releaseTime;
    return out;
}

QDataStream& operator>>(QDataStream& in, DspPeakLimiter& r)
{
    in >> r.vpkControl >> r.ohm >> r.watt >> r.dBu >> r.releaseTime;
    return in;
}

QDataStream& operator<<(QDataStream& out, const DspXOverFilter& r)
{
    out << r.isSumEnable << r.filterType << r.frequency;
    return out;
}

QDataStream& operator>>(QDataStream& in, DspXOverFilter& r)
{
    in >> r.isSumEnable >> r.filterType >> r.frequency;
    return in;
}

// The array order below is the layout order, with mixerInputs at byte 8 and peakLimiters at 1312.
// Moving a line shifts every later offset and breaks the 1352-byte record.
QDataStream& operator<<(QDataStream& out, const DspParameters& r)
{
    out << r.operatingMode << r.aesToAnalog;
    writeArray(out, r.mixerInputs);
    writeArray(out, r.inputChannels);
    writeArray(out, r.inputEqBands);
    writeArray(out, r.inputDelays);
    writeArray(out, r.inputCompressors);
    writeArray(out, r.rmsLimiters);
    writeArray(out, r.xoverFilters);
    writeArray(out, r.outputChannels);
    writeArray(out, r.outputEqBands);
    writeArray(out, r.outputDelays);
    writeArray(out, r.outputCompressors);
    writeArray(out, r.peakLimiters);
    return out;
}

QDataStream& operator>>(QDataStream& in, DspParameters& r)
{
    in >> r.operatingMode >> r.aesToAnalog;
    readArray(in, r.mixerInputs);
    readArray(in, r.inputChannels);
    readArray(in, r.inputEqBands);
    readArray(in, r.inputDelays);
    readArray(in, r.inputCompressors);
    readArray(in, r.rmsLimiters);
    readArray(in, r.xoverFilters);
    readArray(in, r.outputChannels);
    readArray(in, r.outputEqBands);
    readArray(in, r.outputDelays);
    readArray(in, r.outputCompressors);
    readArray(in, r.peakLimiters);
    return in;
}

// reserved goes as two single bytes, then checksum and endMask as bytes, giving 4 + 20 + 48 + 1352
// + 4 = 1428.
QDataStream& operator<<(QDataStream& out, const DevicePresetAttributes& r)
{
    out << r.beginMask << r.info << r.access << r.dsp;
    out << r.reserved[0] << r.reserved[1] << r.checksum << r.endMask;
    return out;
}

QDataStream& operator>>(QDataStream& in, DevicePresetAttributes& r)
{
    in >> r.beginMask >> r.info >> r.access >> r.dsp;
    in >> r.reserved[0] >> r.reserved[1] >> r.checksum >> r.endMask;
    return in;
}

// The record is streamed rather than read from memory, so the sum depends on field values and wire
// byte order, not on host layout. The range 4..1423 leaves out beginMask, reserved, checksum and
// endMask, so the checksum field's own value never changes the result.
quint8 DevicePresetAttributes::computeChecksum() const
{
    const QByteArray bytes = toBytes(*this);
    return quint8(byteSum8(bytes.constData() + ChecksumFrom, ChecksumTo - ChecksumFrom));
}

// Neither mask lies in the summed range, so setting them before or after the sum gives the same
// checksum. Any field changed after seal needs another seal.
void DevicePresetAttributes::seal()
{
    beginMask = BeginMask;
    endMask = EndMask;
    checksum = computeChecksum();
}

// computedChecksum is cleared first so that a BadMasks result leaves 0 there; the sum is only
// computed once both masks match.
PresetRecordCheck checkPresetRecord(const DevicePresetAttributes& record, int* computedChecksum)
{
    if (computedChecksum)
        *computedChecksum = 0;
    if (!record.hasValidMasks())
        return PresetRecordCheck::BadMasks;
    const quint8 sum = record.computeChecksum();
    if (computedChecksum)
        *computedChecksum = sum;
    return sum == record.checksum ? PresetRecordCheck::Ok : PresetRecordCheck::BadChecksum;
}

// A reserved word, then 16 password bytes: 20 bytes.
QDataStream& operator<<(QDataStream& out, const ModePassword& r)
{
    out << r.reserved;
    writeText(out, r.password);
    return out;
}

QDataStream& operator>>(QDataStream& in, ModePassword& r)
{
    in >> r.reserved;
    readText(in, r.password);
    return in;
}

QDataStream& operator<<(QDataStream& out, const DeviceModes& r)
{
    out << r.reserved0 << r.reserved1 << r.currentModeType << r.user << r.admin << r.developer;
    return out;
}

QDataStream& operator>>(QDataStream& in, DeviceModes& r)
{
    in >> r.reserved0 >> r.reserved1 >> r.currentModeType >> r.user >> r.admin >> r.developer;
    return in;
}

// All eight params words first, then the four access-rights words, 48 bytes in all; positions
// follow the Param and Rights enums.
QDataStream& operator<<(QDataStream& out, const DeviceSystemConfig& r)
{
    for (qint32 word : r.params)
        out << word;
    for (qint32 word : r.accessRights)
        out << word;
    return out;
}

QDataStream& operator>>(QDataStream& in, DeviceSystemConfig& r)
{
    for (qint32& word : r.params)
        in >> word;
    for (qint32& word : r.accessRights)
        in >> word;
    return in;
}

QDataStream& operator<<(QDataStream& out, const DeviceHardwareConfig& r)
{
    writeText(out, r.deviceName);
    out << r.modes << r.systemConfig;
    return out;
}

QDataStream& operator>>(QDataStream& in, DeviceHardwareConfig& r)
{
    readText(in, r.deviceName);
    in >> r.modes >> r.systemConfig;
    return in;
}

// Two 16-bit reserved fields follow dhcp, so ipAddress starts at byte 8.
QDataStream& operator<<(QDataStream& out, const NetworkConfigData& r)
{
    out << r.dhcp << r.reserved0 << r.reserved1;
    writeText(out, r.ipAddress);
    writeText(out, r.subnetMask);
    writeText(out, r.reserved2);
    writeText(out, r.reserved3);
    return out;
}

QDataStream& operator>>(QDataStream& in, NetworkConfigData& r)
{
    in >> r.dhcp >> r.reserved0 >> r.reserved1;
    readText(in, r.ipAddress);
    readText(in, r.subnetMask);
    readText(in, r.reserved2);
    readText(in, r.reserved3);
    return in;
}

QDataStream& operator<<(QDataStream& out, const DeviceVersions& r)
{
    writeText(out, r.reserved);
    writeText(out, r.mcuVersion);
    writeText(out, r.dspVersion);
    return out;
}

QDataStream& operator>>(QDataStream& in, DeviceVersions& r)
{
    readText(in, r.reserved);
    readText(in, r.mcuVersion);
    readText(in, r.dspVersion);
    return in;
}

// Twelve floats of 4 bytes each.
QDataStream& operator<<(QDataStream& out, const MeterLevels& r)
{
    for (float level : r.levels)
        out << level;
    return out;
}

QDataStream& operator>>(QDataStream& in, MeterLevels& r)
{
    for (float& level : r.levels)
        in >> level;
    return in;
}

// Writes the fixed 1676-byte part, then deviceId raw and one zero byte, so an ID "X1" adds 3
// bytes.
QDataStream& operator<<(QDataStream& out, const DeviceInitData& r)
{
    out << r.presetInfo << r.presetAccess << r.modes << r.network << r.dsp << r.systemConfig << r.versions;
    out.writeRawData(r.deviceId.constData(), r.deviceId.size());
    out << quint8(0);
    return out;
}

// rest is whatever follows the fixed part. Input padded to exactly 1676 bytes leaves it empty, so
// deviceId is empty. A tail of "X1", a zero byte and more bytes gives deviceId "X1".
QDataStream& operator>>(QDataStream& in, DeviceInitData& r)
{
    in >> r.presetInfo >> r.presetAccess >> r.modes >> r.network >> r.dsp >> r.systemConfig >> r.versions;
    const QByteArray rest = readRest(in);
    const int zero = rest.indexOf('\0');
    r.deviceId = zero < 0 ? rest : rest.left(zero);
    return in;
}

QDataStream& operator<<(QDataStream& out, const FirmwareFileHeader& r)
{
    out << r.headerWord0 << r.headerWord1 << r.headerWord2;
    return out;
}

QDataStream& operator>>(QDataStream& in, FirmwareFileHeader& r)
{
    in >> r.headerWord0 >> r.headerWord1 >> r.headerWord2;
    return in;
}

// One word, 32 reserved bytes, three words: 4 + 32 + 12 = 48 bytes.
QDataStream& operator<<(QDataStream& out, const FirmwareUpgradeRequest& r)
{
    out << r.headerWord0;
    writeText(out, r.reserved0);
    out << r.headerWord1 << r.headerWord2 << r.reserved1;
    return out;
}

QDataStream& operator>>(QDataStream& in, FirmwareUpgradeRequest& r)
{
    in >> r.headerWord0;
    readText(in, r.reserved0);
    in >> r.headerWord1 >> r.headerWord2 >> r.reserved1;
    return in;
}

QDataStream& operator<<(QDataStream& out, const FirmwarePacketHeader& r)
{
    out << r.headerWord0 << r.length << r.index;
    return out;
}

QDataStream& operator>>(QDataStream& in, FirmwarePacketHeader& r)
{
    in >> r.headerWord0 >> r.length >> r.index;
    return in;
}

// No count is written for data; header.length is the only size carried.
QDataStream& operator<<(QDataStream& out, const FirmwarePacket& r)
{
    out << r.header;
    out.writeRawData(r.data.constData(), r.data.size());
    return out;
}

// data does not use header.length to stop: it is every byte left after the 8-byte header.
QDataStream& operator>>(QDataStream& in, FirmwarePacket& r)
{
    in >> r.header;
    r.data = readRest(in);
    return in;
}

// Three text fields fill bytes 0..63. Then come port and deviceType as 16-bit values at 64 and 66,
// and mode at 68.
QDataStream& operator<<(QDataStream& out, const DeviceAnnouncement& r)
{
    writeText(out, r.deviceName);
    writeText(out, r.macAddr);
    writeText(out, r.ipAddr);
    out << r.port << r.deviceType << r.mode;
    return out;
}

QDataStream& operator>>(QDataStream& in, DeviceAnnouncement& r)
{
    readText(in, r.deviceName);
    readText(in, r.macAddr);
    readText(in, r.ipAddr);
    in >> r.port >> r.deviceType >> r.mode;
    return in;
}
