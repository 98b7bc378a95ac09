/*
 * Finds frames in a byte buffer and cuts them out. locate scans for the begin flag and checks the
 * length field and the end flag. It then reports where the body lies, that more bytes are needed,
 * or how many bytes to skip. parseOne copies the header fields and the body of a located frame.
 * splitFrames repeats parseOne over a buffer and drops what it used in one step.
 */
#include "protocol/FrameParser.h"

#include "protocol/Logging.h"

#include <QDebug>
#include <QtEndian>
#include <cstring>

namespace {

// These are the four bytes findBeginFlag looks for, in the order they appear in the stream.
const char kBeginFlagBytes[4] = {'\x02', '\xAA', '\x01', '\xAA'};

// Offset of the first begin flag in data[from, size), or -1.
int findBeginFlag(const char* data, int size, int from)
{
    const char* p = data + from;
    const char* const last = data + size - 4; // last place a flag can start
    while (p <= last) {
        // memchr jumps to the next candidate first byte, and the remaining three bytes are
        // compared only there, which keeps the scan linear.
        p = static_cast<const char*>(std::memchr(p, kBeginFlagBytes[0], size_t(last - p) + 1));
        if (!p)
            return -1;
        if (std::memcmp(p + 1, kBeginFlagBytes + 1, 3) == 0)
            return int(p - data);
        ++p;
    }
    return -1;
}

// Little-endian words; bytes at or beyond size read as zero.
quint32 readU32(const char* data, qint64 size, qint64 pos)
{
    // Takes a fast path when all four bytes exist. Otherwise the missing high bytes stay zero, so
    // a word cut off by the buffer end reads as a smaller value.
    if (pos + 4 <= size)
        return qFromLittleEndian<quint32>(data + pos);
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos + i < size)
            value |= quint32(quint8(data[pos + i])) << (8 * i);
    }
    return value;
}

quint16 readU16(const char* data, qint64 size, qint64 pos)
{
    if (pos + 2 <= size)
        return qFromLittleEndian<quint16>(data + pos);
    return pos < size ? quint16(quint8(data[pos])) : quint16(0);
}

FrameSpan spanOnly(FrameParseStatus status, int consumed)
{
    FrameSpan span;
    span.status = status;
    span.consumed = consumed;
    return span;
}

} // namespace

// The sum is kept unsigned and masked at the end. For example, bytes 0xFF and 0x02 sum to 0x101,
// which gives 1.
int byteSum8(const char* data, int length)
{
    if (!data || length <= 0)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    unsigned int sum = 0;
    for (int i = 0; i < length; ++i)
        sum += p[i];
    return int(sum & 0xFFu);
}

QDataStream& operator<<(QDataStream& out, const FrameHeader& header)
{
    // Writes the fields in header order; their byte order follows the stream's setting.
    out << header.beginFlag << header.length << header.frameType << header.reserved0 << header.reserved1;
    return out;
}

QDataStream& operator>>(QDataStream& in, FrameHeader& header)
{
    in >> header.beginFlag >> header.length >> header.frameType >> header.reserved0 >> header.reserved1;
    return in;
}

FrameParseResult FrameParser::parseOne(const QByteArray& buffer)
{
    return parseOne(buffer.constData(), buffer.size());
}

FrameSpan FrameParser::locate(const char* data, int size)
{
    using namespace FrameFormat;
    // Fewer than 20 bytes is reported as NeedMore, with nothing consumed.
    if (!data || size < 20)
        return spanOnly(FrameParseStatus::NeedMore, 0);

    const int b = findBeginFlag(data, size, 0);
    if (b < 0) // keep the last three bytes: they may start a begin flag
        return spanOnly(FrameParseStatus::Skip, size - 3);

    const qint64 end = size;
    const quint32 length = readU32(data, end, b + 4);
    // Consuming b + 4 drops everything up to and including this begin flag, so the next search
    // starts behind it.
    if (length > MaxLength)
        return spanOnly(FrameParseStatus::Skip, b + 4);
    // A length that cannot even hold checksum and end flag is as bad as an oversized one.
    if (qint64(b) + 8 <= end && length < LengthOverhead)
        return spanOnly(FrameParseStatus::Skip, b + 4);

    // Example: a 4-byte body has length 12, so the frame ends at b + 28 and its end flag sits at b
    // + 24, the offset read below.
    const qint64 frameEnd = qint64(b) + qint64(length) + HeaderSize;
    if (end < frameEnd)
        return spanOnly(FrameParseStatus::NeedMore, b);

    const quint32 endFlag = readU32(data, end, qint64(b) + length + 12);
    if (endFlag != EndFlag) {
        qCDebug(lcProtocol).noquote()
            << QStringLiteral("endFlag Error, should be %1, but is %2").arg(EndFlag).arg(endFlag);
        return spanOnly(FrameParseStatus::Skip, b + 4);
    }

    FrameSpan span;
    span.status = FrameParseStatus::Ok;
    span.frameType = readU16(data, end, b + 8);
    span.bodyOffset = b + HeaderSize;
    span.bodySize = int(length - LengthOverhead);
    span.consumed = int(frameEnd);
    return span;
}

FrameParseResult FrameParser::parseOne(const char* data, int size)
{
    const FrameSpan span = locate(data, size);
    FrameParseResult result;
    result.status = span.status;
    result.consumed = span.consumed;
    if (span.status != FrameParseStatus::Ok)
        return result;
    // locate returns the body offset, and the begin flag lies HeaderSize bytes before it.
    const int b = span.bodyOffset - FrameFormat::HeaderSize;
    result.beginFlag = readU32(data, size, b);
    result.length = readU32(data, size, b + 4);
    result.frameType = span.frameType;
    result.reserved0 = readU16(data, size, b + 10);
    result.reserved1 = readU32(data, size, b + 12);
    result.body = QByteArray(data + span.bodyOffset, span.bodySize);
    return result;
}

QList<ReceivedFrame> FrameParser::splitFrames(QByteArray& buffer)
{
    QList<ReceivedFrame> frames;
    const char* const data = buffer.constData();
    const int size = buffer.size();
    int pos = 0;
    // data stays valid because the buffer is not changed until the loop ends.
    while (pos < size) {
        FrameParseResult result = parseOne(data + pos, size - pos);
        pos += result.consumed;
        // NeedMore still counts the bytes before an unfinished frame's begin flag in consumed, so
        // those bytes are dropped while the partial frame stays.
        if (result.status == FrameParseStatus::NeedMore)
            break;
        if (result.status == FrameParseStatus::Ok) {
            frames.append(result.takeFrame());
        }
        // Skip always consumes at least 4 bytes, so the loop moves on.
    }
    // A single remove at the end keeps the work linear, instead of shifting the buffer once per
    // frame.
    if (pos > 0)
        buffer.remove(0, pos);
    return frames;
}

ReceivedFrame FrameParseResult::takeFrame()
{
    ReceivedFrame frame;
    frame.beginFlag = beginFlag;
    frame.length = length;
    frame.frameType = frameType;
    frame.reserved0 = reserved0;
    frame.reserved1 = reserved1;
    // The body is moved out, so this result must not be read for its body afterwards.
    frame.body = std::move(body);
    return frame;
}
