/*
 * Tests FrameParser and its helpers on the wire format: a 16-byte little-endian header (begin
 * flag, length, frame type, two reserved words), then length - 8 body bytes, a 4-byte checksum and
 * a 4-byte end flag. byteSum8 sums bytes modulo 256, and FrameHeader is written and read through
 * QDataStream. parseOne inspects a buffer without changing it and reports Ok, NeedMore or Skip
 * together with how many leading bytes may be dropped. splitFrames is fed chunk by chunk, removes
 * what it consumes from the buffer and returns the complete frames.
 */
#include "TestMain.h"
#include "protocol/FrameParser.h"

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text); // blanks are skipped
}

// Control frame 1 (heartbeat), checksum 1.
const char* const kHeartbeat = "02AA01AA 0C000000 0300 0000 00000000 01000000 01000000 23011111";
// Control frame 24 without payload, checksum 0x18.
const char* const kGetHardwareCfg = "02AA01AA 0C000000 0300 0000 00000000 18000000 18000000 23011111";
// Get-attribute frame for Uid {7, 0, 0, 0}, checksum 0.
const char* const kGetAttribute = "02AA01AA 0C000000 0200 0000 00000000 07000000 00000000 23011111";
// The heartbeat with the end flag 23 01 11 12.
const char* const kBadEndFlag = "02AA01AA 0C000000 0300 0000 00000000 01000000 01000000 23011112";
// The two numbers are the end flags read as little-endian words: 23011111 is expected and 23011112
// was found.
const char* const kBadEndFlagLog = "endFlag Error, should be 286327075, but is 303104291";

} // namespace

class TestFrameParser : public QObject
{
    Q_OBJECT
private slots:
    // The sum is taken over the first length bytes as unsigned values, modulo 256. For example, FF
    // + 02 = 257 gives 1, and a negative length gives 0.
    void byteSum_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("sum");
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        QTest::newRow("negative length") << hex("0102") << -1 << 0;
        QTest::newRow("small") << hex("0102") << 2 << 3;
        QTest::newRow("bytes are unsigned") << hex("FF02") << 2 << 1;
        QTest::newRow("only length bytes") << hex("0102FF") << 2 << 3;
        // 256 bytes of 1 add up to 256, which wraps to 0.
        QTest::newRow("wraps at 256") << QByteArray(256, '\x01') << 256 << 0;
        QTest::newRow("control head and payload") << hex("04000000 05000000") << 8 << 9;
    }
    void byteSum()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QFETCH(int, sum);
        QCOMPARE(byteSum8(bytes.constData(), length), sum);
    }

    void headerWriterAndReader()
    {
        // A header carrying only length 12 and FRAME_CONTROL must serialise with the default begin
        // flag and zeroed reserved words.
        const QByteArray wire = hex("02AA01AA 0C000000 0300 0000 00000000");
        FrameHeader header;
        header.length = 12;
        header.frameType = FRAME_CONTROL;

        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << header;
        QCOMPARE(written, wire);

        // This reads length 0x10 = 16, type 5, reserved0 1 and reserved1 2, in wire order.
        QDataStream in(hex("02AA01AA 10000000 0500 0100 02000000"));
        in.setByteOrder(QDataStream::LittleEndian);
        FrameHeader back;
        in >> back;
        QCOMPARE(back.beginFlag, 0xAA01AA02u);
        QCOMPARE(back.length, 16u);
        QCOMPARE(back.frameType, quint16(5));
        QCOMPARE(back.reserved0, quint16(1));
        QCOMPARE(back.reserved1, 2u);
    }

    void parseOne_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("consumed");
        QTest::addColumn<int>("frameType");
        QTest::addColumn<QByteArray>("body");
        // For Ok, consumed covers the junk plus the whole frame. For NeedMore, it is the junk that
        // can already go. For Skip, it is the bytes to drop before searching again.
        const int ok = int(FrameParseStatus::Ok);
        const int needMore = int(FrameParseStatus::NeedMore);
        const int skip = int(FrameParseStatus::Skip);
        const QByteArray heartbeat = hex(kHeartbeat);

        // Length 12 covers the 4-byte body, the checksum and the end flag, so the frame takes 16 +
        // 12 = 28 bytes.
        QTest::newRow("heartbeat") << heartbeat << ok << 28 << 3 << hex("01000000");
        QTest::newRow("get hardware config") << hex(kGetHardwareCfg) << ok << 28 << 3 << hex("18000000");
        QTest::newRow("get attribute") << hex(kGetAttribute) << ok << 28 << 2 << hex("07000000");
        QTest::newRow("empty body") << hex("02AA01AA 08000000 0500 0000 00000000 00000000 23011111") << ok
                                    << 24 << 5 << QByteArray();
        // The checksum word is not verified; FFFFFFFF is accepted.
        QTest::newRow("any checksum accepted")
            << hex("02AA01AA 0C000000 0100 0000 00000000 07010203 FFFFFFFF 23011111") << ok << 28 << 1
            << hex("07010203");
        QTest::newRow("reserved words kept out of the body")
            << hex("02AA01AA 0C000000 0100 FFFF FFFFFFFF 07010203 00000000 23011111") << ok << 28 << 1
            << hex("07010203");
        // Two junk bytes plus the 28-byte frame give 30.
        QTest::newRow("junk before a complete frame")
            << hex("FFEE") + heartbeat << ok << 30 << 3 << hex("01000000");
        // The partial flag 02AA01 is junk too, so 3 + 28 = 31.
        QTest::newRow("flag start byte before the flag")
            << hex("02AA01") + heartbeat << ok << 31 << 3 << hex("01000000");
        QTest::newRow("bytes after the frame stay")
            << heartbeat + hex("02AA") << ok << 28 << 3 << hex("01000000");

        // Fewer than 20 bytes are never judged, even pure junk, so nothing is consumed.
        QTest::newRow("19 bytes") << heartbeat.left(19) << needMore << 0 << 0 << QByteArray();
        QTest::newRow("19 junk bytes") << QByteArray(19, '\x55') << needMore << 0 << 0 << QByteArray();
        QTest::newRow("frame not complete") << heartbeat.left(27) << needMore << 0 << 0 << QByteArray();
        QTest::newRow("junk before an incomplete frame")
            << hex("FFEE") + heartbeat.left(24) << needMore << 2 << 0 << QByteArray();
        // The flag is found at offset 20, so the zeros before it can go, but the length word after
        // it has not arrived yet.
        QTest::newRow("flag in the last 4 bytes")
            << QByteArray(20, '\0') + hex("02AA01AA") << needMore << 20 << 0 << QByteArray();
        QTest::newRow("flag in the last 7 bytes")
            << QByteArray(20, '\0') + hex("02AA01AA 0C0000") << needMore << 20 << 0 << QByteArray();
        // 00004006 is 0x06400000, the largest length still accepted; the next row's 0x06400001 is
        // refused.
        QTest::newRow("length at the limit waits")
            << hex("02AA01AA 00004006 0300 0000 00000000 00000000") << needMore << 0 << 0 << QByteArray();

        // Without a flag, all but the last 3 bytes are skipped, since those could be the start of
        // a flag split across chunks.
        QTest::newRow("20 bytes without a flag") << QByteArray(20, '\0') << skip << 17 << 0 << QByteArray();
        QTest::newRow("no flag keeps a flag start")
            << QByteArray(30, '\x11') + hex("02AA01") << skip << 30 << 0 << QByteArray();
        // A refused frame drops only its junk and its 4 flag bytes, so 2 + 4 = 6, and the search
        // restarts right after the flag.
        QTest::newRow("length above the limit")
            << hex("0000 02AA01AA 01004006 0300 0000 00000000 00000000") << skip << 6 << 0 << QByteArray();
        QTest::newRow("length 0xFFFFFFFF")
            << hex("02AA01AA FFFFFFFF 0300 0000 00000000 00000000") << skip << 4 << 0 << QByteArray();
        QTest::newRow("length below 8") << hex("02AA01AA 07000000 0300 0000 00000000 00000000 23011111")
                                        << skip << 4 << 0 << QByteArray();
        // Length 0 is refused before the end flag at offset 16 could be mistaken for the frame's
        // end.
        QTest::newRow("length 0 with an end flag inside the header")
            << hex("02AA01AA 00000000 0300 0000 23011111 00000000") << skip << 4 << 0 << QByteArray();
    }
    void parseOne()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(int, status);
        QFETCH(int, consumed);
        QFETCH(int, frameType);
        QFETCH(QByteArray, body);

        const QByteArray before = buffer;
        const FrameParseResult result = FrameParser::parseOne(buffer);
        QCOMPARE(int(result.status), status);
        QCOMPARE(result.consumed, consumed);
        // parseOne must leave the buffer untouched; dropping consumed bytes is left to the caller.
        QCOMPARE(buffer, before);
        if (result.status == FrameParseStatus::Ok) {
            QCOMPARE(result.beginFlag, 0xAA01AA02u);
            QCOMPARE(int(result.frameType), frameType);
            QCOMPARE(result.body, body);
            // The reported length always equals the body size plus 8.
            QCOMPARE(int(result.length), body.size() + 8);
        }
    }

    void badEndFlagIsLogged()
    {
        QTest::ignoreMessage(QtDebugMsg, kBadEndFlagLog);
        // A bad end flag turns the frame into a Skip of the junk byte plus the flag, 1 + 4 = 5,
        // and logs one debug line.
        const FrameParseResult result = FrameParser::parseOne(hex("FF") + hex(kBadEndFlag));
        QCOMPARE(result.status, FrameParseStatus::Skip);
        QCOMPARE(result.consumed, 5);
    }

    // Each row: the chunks handed over one after the other, the count of frames each
    // call returns, the bodies of all frames in order and what stays in the buffer.
    void splitFrames_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<QByteArray>>("bodies");
        QTest::addColumn<QByteArray>("rest");
        QTest::addColumn<int>("endFlagLogs");
        const QByteArray hb = hex(kHeartbeat);
        const QByteArray hw = hex(kGetHardwareCfg);
        const QByteArray ga = hex(kGetAttribute);
        const QByteArray hbBody = hex("01000000");
        const QByteArray hwBody = hex("18000000");
        const QByteArray gaBody = hex("07000000");

        QTest::newRow("one frame") << QList<QByteArray>{hb} << QList<int>{1} << QList<QByteArray>{hbBody}
                                   << QByteArray() << 0;
        QTest::newRow("frame in two chunks") << QList<QByteArray>{hb.left(10), hb.mid(10)} << QList<int>{0, 1}
                                             << QList<QByteArray>{hbBody} << QByteArray() << 0;
        // The first call drops the 20 junk bytes and keeps the 3 flag bytes, so the second chunk
        // completes the frame.
        QTest::newRow("frame cut inside the begin flag")
            << QList<QByteArray>{QByteArray(20, '\x33') + hb.left(3), hb.mid(3)} << QList<int>{0, 1}
            << QList<QByteArray>{hbBody} << QByteArray() << 0;
        // The incomplete third frame stays in the buffer untouched for the next call.
        QTest::newRow("two frames and half a third")
            << QList<QByteArray>{hb + hw + ga.left(14)} << QList<int>{2} << QList<QByteArray>{hbBody, hwBody}
            << ga.left(14) << 0;
        QTest::newRow("the third completes later")
            << QList<QByteArray>{hb + hw + ga.left(14), ga.mid(14)} << QList<int>{2, 1}
            << QList<QByteArray>{hbBody, hwBody, gaBody} << QByteArray() << 0;
        QTest::newRow("junk before frames is dropped")
            << QList<QByteArray>{hex("FFFFFF") + hb + hex("1234") + hw} << QList<int>{2}
            << QList<QByteArray>{hbBody, hwBody} << QByteArray() << 0;
        QTest::newRow("junk before an incomplete frame is dropped")
            << QList<QByteArray>{hex("FFFFFF") + hb.left(20)} << QList<int>{0} << QList<QByteArray>{}
            << hb.left(20) << 0;
        QTest::newRow("19 bytes stay")
            << QList<QByteArray>{hb.left(19)} << QList<int>{0} << QList<QByteArray>{} << hb.left(19) << 0;
        // The no-flag rule of parseOne repeats until only 3 bytes are left.
        QTest::newRow("junk without a flag keeps 3 bytes")
            << QList<QByteArray>{QByteArray(40, '\x44')} << QList<int>{0} << QList<QByteArray>{}
            << QByteArray(3, '\x44') << 0;
        // After a bad end flag, splitFrames keeps scanning in the same call and still returns the
        // following frame.
        QTest::newRow("bad end flag, then a good frame in the same call")
            << QList<QByteArray>{hex("AB") + hex(kBadEndFlag) + hw} << QList<int>{1}
            << QList<QByteArray>{hwBody} << QByteArray() << 1;
        // The refused length drops the flag, 01004006 is then skipped as junk, and hw is found.
        QTest::newRow("oversized length, then a good frame")
            << QList<QByteArray>{hex("02AA01AA 01004006") + hw} << QList<int>{1} << QList<QByteArray>{hwBody}
            << QByteArray() << 0;
        // Length 16 makes the body 8 bytes, so the flag inside it is body data and not a second
        // frame.
        QTest::newRow("a frame with an end flag looking frame inside")
            << QList<QByteArray>{hex(
                   "02AA01AA 10000000 0100 0000 00000000 07000000 02AA01AA 00000000 23011111")}
            << QList<int>{1} << QList<QByteArray>{hex("07000000 02AA01AA")} << QByteArray() << 0;
    }
    void splitFrames()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<int>, counts);
        QFETCH(QList<QByteArray>, bodies);
        QFETCH(QByteArray, rest);
        QFETCH(int, endFlagLogs);
        // One expected debug message is registered for each bad end flag the row triggers.
        for (int i = 0; i < endFlagLogs; ++i)
            QTest::ignoreMessage(QtDebugMsg, kBadEndFlagLog);

        QByteArray buffer;
        QList<QByteArray> got;
        for (int i = 0; i < chunks.size(); ++i) {
            // Chunks are appended one at a time to mimic arriving data, and splitFrames trims the
            // buffer in place between calls.
            buffer.append(chunks.at(i));
            const QList<ReceivedFrame> frames = FrameParser::splitFrames(buffer);
            QCOMPARE(frames.size(), counts.at(i));
            for (const ReceivedFrame& frame : frames) {
                QCOMPARE(frame.beginFlag, 0xAA01AA02u);
                QCOMPARE(int(frame.length), frame.body.size() + 8);
                got.append(frame.body);
            }
        }
        QCOMPARE(got, bodies);
        QCOMPARE(buffer, rest);
    }

    void frameFieldsAreCarried()
    {
        // Length 13 gives an odd 5-byte body, and both reserved words carry nonzero values that
        // must reach the frame.
        QByteArray buffer = hex("02AA01AA 0D000000 0500 0200 03000000 14000000 7F 00000000 23011111");
        const QList<ReceivedFrame> frames = FrameParser::splitFrames(buffer);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.at(0).length, 13u);
        QCOMPARE(frames.at(0).frameType, quint16(5));
        QCOMPARE(frames.at(0).reserved0, quint16(2));
        QCOMPARE(frames.at(0).reserved1, 3u);
        QCOMPARE(frames.at(0).body, hex("14000000 7F"));
        QVERIFY(buffer.isEmpty());
    }

    // A stream fed in small chunks never leaves more than one unfinished frame behind,
    // whatever junk it carries.
    void bufferStaysBounded()
    {
        // Each chunk holds 512 flags followed by the refused length FFFFFFFF, 4096 bytes in all,
        // fed 64 times.
        QByteArray chunk;
        for (int i = 0; i < 512; ++i)
            chunk += hex("02AA01AA FFFFFFFF"); // flag with a refused length, again and again
        QByteArray buffer;
        for (int i = 0; i < 64; ++i) {
            buffer.append(chunk);
            QVERIFY(FrameParser::splitFrames(buffer).isEmpty());
            // After each call the buffer must be under 20 bytes, so refused flags are dropped
            // instead of piling up.
            QVERIFY2(buffer.size() < 20, QByteArray::number(buffer.size()).constData());
        }
    }
};

ZOR_TEST_MAIN(TestFrameParser)
#include "tst_frameparser.moc"
