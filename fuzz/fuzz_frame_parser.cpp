// Feeds the input to the frame parser as a TCP stream cut into chunks whose sizes are
// derived from the input, then reads every frame body as each wire record.

#include "FuzzSupport.h"
#include "protocol/FrameParser.h"
#include "protocol/WireRecords.h"
#include "units/AnnouncementDecoder.h"

#include <QtEndian>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using fuzzsupport::check;

// Fixed-size records: a complete input reads back to exactly its first WireSize bytes.
template <typename T>
void readRecord(const QByteArray& body)
{
    T record;
    const bool complete = fromBytes(body, record);
    check(complete == (body.size() >= T::WireSize));
    const QByteArray again = toBytes(record);
    check(again.size() == T::WireSize);
    if (complete)
        check(std::memcmp(again.constData(), body.constData(), size_t(T::WireSize)) == 0);
}

void readEveryRecord(const QByteArray& body)
{
    DeviceInfo info;
    AnnouncementDecoder::decodeAnnouncement(body, info);

    readRecord<PresetName>(body);
    readRecord<PresetInfo>(body);
    readRecord<PresetAccess>(body);
    readRecord<DspParameters>(body);
    readRecord<DevicePresetAttributes>(body);
    readRecord<DeviceModes>(body);
    readRecord<DeviceSystemConfig>(body);
    readRecord<DeviceHardwareConfig>(body);
    readRecord<NetworkConfigData>(body);
    readRecord<DeviceVersions>(body);
    readRecord<MeterLevels>(body);
    readRecord<FirmwareFileHeader>(body);
    readRecord<FirmwareUpgradeRequest>(body);
    readRecord<FirmwarePacketHeader>(body);
    readRecord<DeviceAnnouncement>(body);

    DevicePresetAttributes preset;
    fromBytes(body, preset);
    int sum = 0;
    checkPresetRecord(preset, &sum);
    check(sum >= 0 && sum <= 255);

    DeviceInitData init;
    fromBytes(body, init);
    check(init.deviceId.size() <= qMax(0, body.size() - DeviceInitData::WireSize));
    check(!init.deviceId.contains('\0'));

    FirmwarePacket packet;
    fromBytes(body, packet);
    check(packet.data.size() == qMax(0, body.size() - FirmwarePacketHeader::WireSize));
}

// What a buffer may hold after splitFrames: fewer than 20 bytes, or one unfinished
// frame that starts with a begin flag and whose length was not refused.
void checkLeftover(const QByteArray& buffer)
{
    if (buffer.size() < 20)
        return;
    check(std::memcmp(buffer.constData(), "\x02\xAA\x01\xAA", 4) == 0);
    quint32 length = 0;
    std::memcpy(&length, buffer.constData() + 4, 4);
    length = qFromLittleEndian(length);
    check(length >= FrameFormat::LengthOverhead && length <= FrameFormat::MaxLength);
    check(qint64(buffer.size()) < qint64(length) + FrameFormat::HeaderSize);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::silenceLog();

    QByteArray buffer;
    fuzzsupport::forEachChunk(data, size, [&buffer](const uint8_t* chunk, size_t length) {
        buffer.append(reinterpret_cast<const char*>(chunk), int(length));
        const QList<ReceivedFrame> frames = FrameParser::splitFrames(buffer);
        for (const ReceivedFrame& frame : frames) {
            check(frame.beginFlag == FrameFormat::BeginFlag);
            check(qint64(frame.body.size()) + FrameFormat::LengthOverhead == frame.length);
            readEveryRecord(frame.body);
        }
        checkLeftover(buffer);
    });

    // The raw input as a body too, so short and odd sizes are always covered.
    readEveryRecord(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
