#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <cstdint>

// Fixed values of the frame layout:
//   0 begin flag | 4 length (= body + 8) | 8 frame type | 10 reserved | 12 reserved
//   16 body | 16 + n checksum | 20 + n end flag
namespace FrameFormat {
constexpr quint32 BeginFlag = 0xAA01AA02u;
constexpr quint32 EndFlag = 0x11110123u;
constexpr int HeaderSize = 16;
constexpr int TrailerSize = 8; // checksum + end flag
constexpr int MinFrameSize = HeaderSize + TrailerSize;
// Length field minus this gives the body size.
constexpr quint32 LengthOverhead = 8;
// Longest length field accepted (100 MiB).
constexpr quint32 MaxLength = 104857600u;
} // namespace FrameFormat

// The 16-bit frame type at offset 8.
enum FrameType : quint16
{
    FRAME_SET_ATTRIBUTE = 1,
    FRAME_GET_ATTRIBUTE = 2,
    FRAME_CONTROL = 3,
    FRAME_ANNOUNCEMENT = 4,
    FRAME_ATTRIBUTE_DATA = 5,
};

// The first 16 bytes of a frame.
struct FrameHeader
{
    quint32 beginFlag = FrameFormat::BeginFlag;
    quint32 length = 0;
    quint16 frameType = 0;
    quint16 reserved0 = 0;
    quint32 reserved1 = 0;

    static constexpr int WireSize = FrameFormat::HeaderSize;
};

QDataStream& operator<<(QDataStream& out, const FrameHeader& header);
QDataStream& operator>>(QDataStream& in, FrameHeader& header);

// One frame cut from a buffer; the body excludes header, checksum and end flag.
struct ReceivedFrame
{
    quint32 beginFlag = 0;
    quint32 length = 0;
    quint16 frameType = 0;
    quint16 reserved0 = 0;
    quint32 reserved1 = 0;
    QByteArray body;
};

enum class FrameParseStatus
{
    Ok = 0,
    NeedMore = 1,
    Skip = 2,
};

// Outcome of looking at the front of a buffer. The header fields and the body are
// valid only with status Ok; consumed is always the count of leading bytes to drop.
struct FrameParseResult
{
    FrameParseStatus status = FrameParseStatus::NeedMore;
    quint32 beginFlag = 0;
    quint32 length = 0;
    quint16 frameType = 0;
    quint16 reserved0 = 0;
    quint32 reserved1 = 0;
    QByteArray body;
    int consumed = 0;

    // The frame of an Ok result; the body is moved out.
    ReceivedFrame takeFrame();
};

// Where the front of a buffer's frame lies, without copying it: the body is
// data[bodyOffset, bodyOffset + bodySize). Type and body are valid only with status Ok;
// consumed is always the count of leading bytes to drop.
struct FrameSpan
{
    FrameParseStatus status = FrameParseStatus::NeedMore;
    quint16 frameType = 0;
    int bodyOffset = 0;
    int bodySize = 0;
    int consumed = 0;
};

// Sum of the bytes as unsigned values, modulo 256; 0 for length <= 0.
int byteSum8(const char* data, int length);

// Cuts complete frames out of a growing byte buffer (a TCP stream or the datagrams of
// one UDP sender). Stateless; the buffer belongs to the caller.
class FrameParser
{
public:
    // Looks at the buffer from its start; does not change it.
    static FrameParseResult parseOne(const QByteArray& buffer);
    // Same on raw bytes.
    static FrameParseResult parseOne(const char* data, int size);
    // The same without taking the frame out of the bytes.
    static FrameSpan locate(const char* data, int size);

    // Cuts every complete frame from the front of the buffer, in order, and removes
    // all bytes dealt with (frames and skipped bytes) in one step at the end. Unusable
    // bytes are skipped and parsing goes on behind them, so what is left is at most one
    // unfinished frame (whose length is at most FrameFormat::MaxLength) or fewer than
    // 20 bytes. Runs in time linear in the buffer size, so it may be called after
    // every append.
    static QList<ReceivedFrame> splitFrames(QByteArray& buffer);
};
