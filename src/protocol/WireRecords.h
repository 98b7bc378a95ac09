#pragma once

// Records that travel inside frames. Every record is a plain struct whose members
// follow the wire layout with natural alignment (checked below), so sizeof equals the
// wire size. Bytes are never taken from memory, though: the stream operators write and
// read every field explicitly, in the byte order and float precision of the stream.
// For the unit protocol use a stream prepared by setWireFormat (little-endian, IEEE-754
// single floats), or the toBytes/fromBytes helpers at the end of this file.

#include "protocol/Uid.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <cstddef>
#include <cstdint>

// Little-endian, single-precision floats: the byte form of every frame and record.
void setWireFormat(QDataStream& stream);

// Text fields: fixed-size byte arrays, filled with zero bytes after the text.
namespace TextField {
// The field's bytes up to the first zero byte, never past the field.
QByteArray bytes(const char* field, int size);
// The same bytes read as Latin-1.
QString latin1(const char* field, int size);
// Copies at most size bytes of text and fills the rest of the field with zeros.
void assign(char* field, int size, const QByteArray& text);

template <int N>
QByteArray bytes(const char (&field)[N])
{
    return bytes(field, N);
}
template <int N>
QString latin1(const char (&field)[N])
{
    return latin1(field, N);
}
template <int N>
void assign(char (&field)[N], const QByteArray& text)
{
    assign(field, N, text);
}
} // namespace TextField

// One preset name.
struct PresetName
{
    char name[16] = {};

    static constexpr int WireSize = 16;
    static constexpr const char* RecordName = "PresetName";
};

// Name and location of a preset.
struct PresetInfo
{
    char name[16] = {};
    qint32 index = 0; // 0 to 99

    static constexpr int WireSize = 20;
    static constexpr const char* RecordName = "PresetInfo";
};

// Preset passwords and preset access-right words.
struct PresetAccess
{
    char adminPassword[16] = {};
    char developerPassword[16] = {};
    quint32 lockedAccessRights = 0;
    quint32 userAccessRights = 0;
    quint32 adminAccessRights = 0;
    qint32 reserved = 0;

    static constexpr int WireSize = 48;
    static constexpr const char* RecordName = "PresetAccess";
};

struct DspMixerInput
{
    float level = 0;
    qint32 mute = 0;
    char name[16] = {};

    static constexpr int WireSize = 24;
    static constexpr const char* RecordName = "DspMixerInput";
};

struct DspInputChannel
{
    float level = 0;
    qint32 mute = 0;
    qint32 link = 0;
    char name[16] = {};

    static constexpr int WireSize = 28;
    static constexpr const char* RecordName = "DspInputChannel";
};

struct DspOutputChannel
{
    float level = 0;
    qint32 mute = 0;
    qint32 phase = 0;
    qint32 link = 0;
    char name[16] = {};

    static constexpr int WireSize = 32;
    static constexpr const char* RecordName = "DspOutputChannel";
};

struct DspEqBand
{
    qint32 isSumEnable = 0;
    qint32 filterType = 0;
    qint32 frequency = 0;
    float dBgain = 0;
    float qFactor = 0;

    static constexpr int WireSize = 20;
    static constexpr const char* RecordName = "DspEqBand";
};

struct DspDelay
{
    qint32 delayType = 0;
    float delay = 0;

    static constexpr int WireSize = 8;
    static constexpr const char* RecordName = "DspDelay";
};

struct DspCompressor
{
    float treshold = 0;
    qint32 attackTime = 0;
    qint32 holdTime = 0;
    qint32 releaseTime = 0;
    float ratio = 0;
    float dBgain = 0;

    static constexpr int WireSize = 24;
    static constexpr const char* RecordName = "DspCompressor";
};

struct DspRmsLimiter
{
    float levelControl = 0;
    qint32 releaseTime = 0;

    static constexpr int WireSize = 8;
    static constexpr const char* RecordName = "DspRmsLimiter";
};

struct DspPeakLimiter
{
    float vpkControl = 0;
    float ohm = 0;
    float watt = 0;
    float dBu = 0;
    qint32 releaseTime = 0;

    static constexpr int WireSize = 20;
    static constexpr const char* RecordName = "DspPeakLimiter";
};

struct DspXOverFilter
{
    qint32 isSumEnable = 0;
    qint32 filterType = 0;
    qint32 frequency = 0;

    static constexpr int WireSize = 12;
    static constexpr const char* RecordName = "DspXOverFilter";
};

// The unit's DSP parameter block.
struct DspParameters
{
    qint32 operatingMode = 0;
    qint32 aesToAnalog = 0;
    // 0..3: Analog1, Analog2, Aes1, Aes2 into input 1; 4..7: the same into input 2.
    DspMixerInput mixerInputs[8];
    DspInputChannel inputChannels[2];
    // 0..9: bands of input EQ 1, 10..19: bands of input EQ 2.
    DspEqBand inputEqBands[20];
    DspDelay inputDelays[2];
    DspCompressor inputCompressors[2];
    DspRmsLimiter rmsLimiters[2];
    DspXOverFilter xoverFilters[4];
    DspOutputChannel outputChannels[2];
    // 0..9: bands of output EQ 1, 10..19: bands of output EQ 2.
    DspEqBand outputEqBands[20];
    DspDelay outputDelays[2];
    DspCompressor outputCompressors[2];
    DspPeakLimiter peakLimiters[2];

    static constexpr int WireSize = 1352;
    static constexpr const char* RecordName = "DspParameters";
};

// One preset of the unit.
struct DevicePresetAttributes
{
    static constexpr quint32 BeginMask = 0x9000100Au;
    static constexpr quint8 EndMask = 0x6A;
    // The checksum covers the record bytes [ChecksumFrom, ChecksumTo).
    static constexpr int ChecksumFrom = 4;
    static constexpr int ChecksumTo = 1424;

    quint32 beginMask = 0;
    PresetInfo info;
    PresetAccess access;
    DspParameters dsp;
    quint8 reserved[2] = {};
    quint8 checksum = 0;
    quint8 endMask = 0;

    static constexpr int WireSize = 1428;
    static constexpr const char* RecordName = "DevicePresetAttributes";

    bool hasValidMasks() const { return beginMask == BeginMask && endMask == EndMask; }
    // 8-bit sum of the record bytes 4 to 1423 (info, access and dsp).
    quint8 computeChecksum() const;
    // Sets both masks and the checksum; done before the record goes to a unit.
    void seal();
};

// Outcome of checking a recalled preset record.
enum class PresetRecordCheck
{
    Ok,
    BadMasks,
    BadChecksum,
};

// Masks first, then the checksum over bytes 4 to 1423; reserved bytes 1424 and 1425
// are not covered. computedChecksum, when given, receives the sum (only computed when
// the masks are right; 0 otherwise).
PresetRecordCheck checkPresetRecord(const DevicePresetAttributes& record, int* computedChecksum = nullptr);

struct ModePassword
{
    qint32 reserved = 0;
    char password[16] = {};

    static constexpr int WireSize = 20;
    static constexpr const char* RecordName = "ModePassword";
};

// User mode and mode passwords.
struct DeviceModes
{
    qint32 reserved0 = 0;
    qint32 reserved1 = 0;
    qint32 currentModeType = 0;
    ModePassword user;
    ModePassword admin;
    ModePassword developer;

    static constexpr int WireSize = 72;
    static constexpr const char* RecordName = "DeviceModes";
};

// System configuration: eight parameter words and four access-right words.
struct DeviceSystemConfig
{
    enum Param
    {
        DisplayMode = 0,
        LockUnit = 1,
        IsPowerOff = 2,
        PowerOnPreset = 5,
        ReadOnlyPresetRange = 6,
        AutoPowerDown = 7,
        ParamCount = 8,
    };
    enum Rights
    {
        LockedRights = 0,
        UserRights = 1,
        AdminRights = 2,
        RightsCount = 4,
    };

    qint32 params[ParamCount] = {};
    qint32 accessRights[RightsCount] = {};

    static constexpr int WireSize = 48;
    static constexpr const char* RecordName = "DeviceSystemConfig";
};

// Unit name, modes and system configuration.
struct DeviceHardwareConfig
{
    char deviceName[16] = {};
    DeviceModes modes;
    DeviceSystemConfig systemConfig;

    static constexpr int WireSize = 136;
    static constexpr const char* RecordName = "DeviceHardwareConfig";
};

// A unit's network settings.
struct NetworkConfigData
{
    qint32 dhcp = 0; // 0: addresses set manually; otherwise obtained automatically
    qint16 reserved0 = 0;
    qint16 reserved1 = 0;
    char ipAddress[16] = {};
    char subnetMask[16] = {};
    char reserved2[16] = {};
    char reserved3[32] = {};

    static constexpr int WireSize = 88;
    static constexpr const char* RecordName = "NetworkConfigData";
};

// Firmware versions of a unit.
struct DeviceVersions
{
    char reserved[16] = {};
    char mcuVersion[16] = {};
    char dspVersion[16] = {};

    static constexpr int WireSize = 48;
    static constexpr const char* RecordName = "DeviceVersions";
};

// The meter record: twelve levels r0 to r11.
struct MeterLevels
{
    static constexpr int Count = 12;
    float levels[Count] = {};

    static constexpr int WireSize = 48;
    static constexpr const char* RecordName = "MeterLevels";
};

// The unit's whole state: a fixed part of 1676 bytes, then the unit ID text that runs
// to its first zero byte or the end of the body.
struct DeviceInitData
{
    PresetInfo presetInfo;
    PresetAccess presetAccess;
    DeviceModes modes;
    NetworkConfigData network;
    DspParameters dsp;
    DeviceSystemConfig systemConfig;
    DeviceVersions versions;
    QByteArray deviceId; // without the ending zero byte

    // Size of the fixed part.
    static constexpr int WireSize = 1676;
    static constexpr int DeviceIdOffset = 1676;
    static constexpr const char* RecordName = "DeviceInitData";
};

// The three words at the start of a firmware file.
struct FirmwareFileHeader
{
    qint32 headerWord0 = 0;
    qint32 headerWord1 = 0;
    qint32 headerWord2 = 0;

    static constexpr int WireSize = 12;
    static constexpr const char* RecordName = "FirmwareFileHeader";
};

// Payload of the firmware upgrade request.
struct FirmwareUpgradeRequest
{
    qint32 headerWord0 = 0;
    char reserved0[32] = {};
    qint32 headerWord1 = 0;
    qint32 headerWord2 = 0;
    qint32 reserved1 = 0;

    static constexpr int WireSize = 48;
    static constexpr const char* RecordName = "FirmwareUpgradeRequest";
};

// Head of one firmware packet; the data bytes follow it.
struct FirmwarePacketHeader
{
    qint32 headerWord0 = 0;
    quint16 length = 0; // number of data bytes
    quint16 index = 0;  // packet number from 0

    static constexpr int WireSize = 8;
    static constexpr const char* RecordName = "FirmwarePacketHeader";
};

// Payload of one firmware packet.
struct FirmwarePacket
{
    FirmwarePacketHeader header;
    QByteArray data;

    static constexpr int WireSize = FirmwarePacketHeader::WireSize; // without the data
    static constexpr const char* RecordName = "FirmwarePacket";
};

// Body of a unit announcement (frame type 4).
struct DeviceAnnouncement
{
    char deviceName[16] = {};
    char macAddr[32] = {};
    char ipAddr[16] = {};
    quint16 port = 0;
    quint16 deviceType = 0;
    qint32 mode = 0;

    static constexpr int WireSize = 72;
    static constexpr const char* RecordName = "DeviceAnnouncement";
};

// Stream operators: fields in layout order, text fields as raw bytes, sub-records
// through their own operators. A reader that runs out of data leaves the missing
// fields zero.
#define ZOR_DECLARE_WIRE_STREAM_OPERATORS(Type)                                                              \
    QDataStream& operator<<(QDataStream& out, const Type& record);                                           \
    QDataStream& operator>>(QDataStream& in, Type& record);

ZOR_DECLARE_WIRE_STREAM_OPERATORS(PresetName)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(PresetInfo)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(PresetAccess)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspMixerInput)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspInputChannel)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspOutputChannel)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspEqBand)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspDelay)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspCompressor)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspRmsLimiter)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspPeakLimiter)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspXOverFilter)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DspParameters)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DevicePresetAttributes)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(ModePassword)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DeviceModes)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DeviceSystemConfig)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DeviceHardwareConfig)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(NetworkConfigData)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DeviceVersions)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(MeterLevels)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(FirmwareFileHeader)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(FirmwareUpgradeRequest)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(FirmwarePacketHeader)
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DeviceAnnouncement)

// The unit ID is written with one ending zero byte; the reader takes everything that is
// left in the stream's device, up to its first zero byte.
ZOR_DECLARE_WIRE_STREAM_OPERATORS(DeviceInitData)
// The data bytes follow the header as they are; the reader takes everything that is
// left in the stream's device.
ZOR_DECLARE_WIRE_STREAM_OPERATORS(FirmwarePacket)

#undef ZOR_DECLARE_WIRE_STREAM_OPERATORS

namespace WireRecords {
// Pads a short input with zero bytes up to size, with a debug line naming the record.
// Returns false when it had to pad.
bool padToSize(QByteArray& bytes, int size, const char* recordName);
} // namespace WireRecords

// The wire bytes of a record (little-endian, single-precision floats).
template <typename T>
QByteArray toBytes(const T& record)
{
    QByteArray out;
    out.reserve(T::WireSize);
    QDataStream stream(&out, QIODevice::WriteOnly);
    setWireFormat(stream);
    stream << record;
    return out;
}

// Reads a record from wire bytes. Input shorter than the record reads as if
// zero-filled (with a debug line) and false is returned; bytes beyond the record are
// ignored, except by the records with a variable tail (DeviceInitData, FirmwarePacket),
// which take the rest of the input.
template <typename T>
bool fromBytes(const QByteArray& bytes, T& record)
{
    QByteArray padded = bytes;
    const bool complete = WireRecords::padToSize(padded, T::WireSize, T::RecordName);
    QDataStream stream(padded);
    setWireFormat(stream);
    stream >> record;
    return complete;
}

// Layout checks: the struct mirrors the wire layout exactly.
#define ZOR_CHECK_WIRE_SIZE(Type) static_assert(sizeof(Type) == Type::WireSize, #Type " size")
ZOR_CHECK_WIRE_SIZE(PresetName);
ZOR_CHECK_WIRE_SIZE(PresetInfo);
ZOR_CHECK_WIRE_SIZE(PresetAccess);
ZOR_CHECK_WIRE_SIZE(DspMixerInput);
ZOR_CHECK_WIRE_SIZE(DspInputChannel);
ZOR_CHECK_WIRE_SIZE(DspOutputChannel);
ZOR_CHECK_WIRE_SIZE(DspEqBand);
ZOR_CHECK_WIRE_SIZE(DspDelay);
ZOR_CHECK_WIRE_SIZE(DspCompressor);
ZOR_CHECK_WIRE_SIZE(DspRmsLimiter);
ZOR_CHECK_WIRE_SIZE(DspPeakLimiter);
ZOR_CHECK_WIRE_SIZE(DspXOverFilter);
ZOR_CHECK_WIRE_SIZE(DspParameters);
ZOR_CHECK_WIRE_SIZE(DevicePresetAttributes);
ZOR_CHECK_WIRE_SIZE(ModePassword);
ZOR_CHECK_WIRE_SIZE(DeviceModes);
ZOR_CHECK_WIRE_SIZE(DeviceSystemConfig);
ZOR_CHECK_WIRE_SIZE(DeviceHardwareConfig);
ZOR_CHECK_WIRE_SIZE(NetworkConfigData);
ZOR_CHECK_WIRE_SIZE(DeviceVersions);
ZOR_CHECK_WIRE_SIZE(MeterLevels);
ZOR_CHECK_WIRE_SIZE(FirmwareFileHeader);
ZOR_CHECK_WIRE_SIZE(FirmwareUpgradeRequest);
ZOR_CHECK_WIRE_SIZE(FirmwarePacketHeader);
ZOR_CHECK_WIRE_SIZE(DeviceAnnouncement);
#undef ZOR_CHECK_WIRE_SIZE

static_assert(offsetof(DspParameters, mixerInputs) == 8, "DspParameters layout");
static_assert(offsetof(DspParameters, inputChannels) == 200, "DspParameters layout");
static_assert(offsetof(DspParameters, inputEqBands) == 256, "DspParameters layout");
static_assert(offsetof(DspParameters, inputDelays) == 656, "DspParameters layout");
static_assert(offsetof(DspParameters, inputCompressors) == 672, "DspParameters layout");
static_assert(offsetof(DspParameters, rmsLimiters) == 720, "DspParameters layout");
static_assert(offsetof(DspParameters, xoverFilters) == 736, "DspParameters layout");
static_assert(offsetof(DspParameters, outputChannels) == 784, "DspParameters layout");
static_assert(offsetof(DspParameters, outputEqBands) == 848, "DspParameters layout");
static_assert(offsetof(DspParameters, outputDelays) == 1248, "DspParameters layout");
static_assert(offsetof(DspParameters, outputCompressors) == 1264, "DspParameters layout");
static_assert(offsetof(DspParameters, peakLimiters) == 1312, "DspParameters layout");
static_assert(offsetof(DevicePresetAttributes, info) == 4, "DevicePresetAttributes layout");
static_assert(offsetof(DevicePresetAttributes, access) == 24, "DevicePresetAttributes layout");
static_assert(offsetof(DevicePresetAttributes, dsp) == 72, "DevicePresetAttributes layout");
static_assert(offsetof(DevicePresetAttributes, reserved) == 1424, "DevicePresetAttributes layout");
static_assert(offsetof(DevicePresetAttributes, checksum) == 1426, "DevicePresetAttributes layout");
static_assert(offsetof(DevicePresetAttributes, endMask) == 1427, "DevicePresetAttributes layout");
static_assert(offsetof(DeviceHardwareConfig, modes) == 16, "DeviceHardwareConfig layout");
static_assert(offsetof(DeviceHardwareConfig, systemConfig) == 88, "DeviceHardwareConfig layout");
static_assert(offsetof(DeviceAnnouncement, port) == 64, "DeviceAnnouncement layout");
static_assert(offsetof(DeviceAnnouncement, mode) == 68, "DeviceAnnouncement layout");
