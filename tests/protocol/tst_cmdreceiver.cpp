/*
 * Tests CmdReceiver by feeding it byte streams, whole or in chunks, and comparing what it emits
 * against expected text lines and logged debug lines. SignalRecorder turns each receiver signal
 * into one line. RecordingSink takes attribute frames through the direct sink call instead, and
 * can feed or clear the receiver while it still holds a frame's bytes. The helpers build records
 * and control frames (frame type 3) by hand so that exact layouts, short bodies and bad masks can
 * be tried. Further tests cover frames cut across reads, the bound on an unfinished frame, preset
 * recall checks and data fed back in while a frame is being dispatched.
 */
#include "MessageLog.h"
#include "TestMain.h"
#include "UnitAnnouncement.h"
#include "protocol/CmdReceiver.h"
#include "protocol/IAttributeSink.h"

using zortest::frameBytes;

namespace {

// Spaces in the text are skipped by QByteArray::fromHex, so the tables below can group bytes
// freely.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// Wraps a control head and its payload, both written as hex, in a frame of type 3; an empty string
// gives a frame with no body.
QByteArray control(const char* headAndPayloadHex)
{
    return frameBytes(3, hex(headAndPayloadHex));
}

// Same as above, but the payload is raw bytes, for records too long to write as hex.
QByteArray control(const char* headHex, const QByteArray& payload)
{
    return frameBytes(3, hex(headHex) + payload);
}

// A preset record laid out by hand: begin mask, name "P1", location 7, zero access and
// parameters, the two reserved bytes, checksum and end mask. Its true checksum is 0x88.
QByteArray presetRecord(quint8 checksum = 0x88, quint8 endMask = 0x6a, const char* beginMaskHex = "0a100090",
                        const char* reservedHex = "0000")
{
    // Layout: 4-byte begin mask, 16-byte name, 4-byte location, 1400 zero bytes, 2 reserved, 1
    // checksum, 1 end mask, 1428 bytes in all. The default checksum 0x88 is 'P' 0x50 + '1' 0x31 +
    // location 7 = 136; the begin mask and the reserved bytes are not counted in that sum.
    QByteArray out = hex(beginMaskHex);
    // "P1" padded to 16 bytes, then location 7 as a little-endian int.
    out += hex("5031") + zeros(14) + hex("07000000");
    out += zeros(48 + 1352);
    // Replacing these two bytes must leave the checksum unchanged.
    out += hex(reservedHex);
    out += char(checksum);
    out += char(endMask);
    return out;
}

// Hardware configuration: name "Amp1", current mode 1, administrator rights 0x55.
QByteArray hardwareRecord()
{
    // 16-byte name, 8 bytes, 4-byte current mode, 100 bytes, 4-byte admin rights, 4 bytes: 136
    // bytes, the size named in the short-record log line.
    return hex("416d7031") + zeros(12) + zeros(8) + hex("01000000") + zeros(60) + zeros(40) +
           hex("55000000") + zeros(4);
}

// Names 0 "Main", 1 sixteen letters without a zero byte, 99 "Last"; the rest empty.
QByteArray presetNames(const QByteArray& first = "Main")
{
    // 100 slots of 16 bytes each (1600 bytes); slot 0 is padded with zeros.
    QByteArray out = first + zeros(16 - first.size());
    // Fills all 16 bytes of slot 1, so the reader must stop at the field size and not look for a
    // terminator.
    out += "ABCDEFGHIJKLMNOP";
    // Slots 2 to 98 are left empty.
    out += zeros(97 * 16);
    out += "Last" + zeros(12);
    return out;
}

// 100 little-endian ints (400 bytes); a byte offset of i * 4 sets entry i, here entries 0, 5 and
// 99.
QByteArray validPresets()
{
    QByteArray out = zeros(400);
    out[0] = 1;
    out[5 * 4] = 1;
    out[99 * 4] = 7;
    return out;
}

// Turns every signal into one line, reading the whole payload it is given.
class SignalRecorder
{
public:
    // Each connection uses the receiver as its context, so the lambdas stop once the receiver is
    // destroyed.
    explicit SignalRecorder(CmdReceiver& r)
    {
        // The value is copied into a QByteArray at once, so the line shows exactly the length
        // bytes that were passed.
        QObject::connect(&r, &CmdReceiver::gotAttributeData, &r, [this](Uid uid, uint8_t* value, int length) {
            const QByteArray bytes(reinterpret_cast<const char*>(value), length);
            lines << QStringLiteral("attribute %1 %2 %3 %4 %5")
                         .arg(uid.cmd)
                         .arg(uid.channel)
                         .arg(uid.index)
                         .arg(uid.param)
                         .arg(QString::fromLatin1(bytes.toHex()));
        });
        QObject::connect(&r, &CmdReceiver::receivedRecallPresetAttributes, &r,
                         [this](DevicePresetAttributes& p) {
                             lines << QStringLiteral("recalled index=%1 name=%2")
                                          .arg(p.info.index)
                                          .arg(TextField::latin1(p.info.name));
                         });
        // Only slots 0, 1 and 99 are printed, which is enough to show the padded, the full-length
        // and the last name.
        QObject::connect(&r, &CmdReceiver::receivedPresetNames, &r, [this](PresetName* names) {
            lines << QStringLiteral("names first=%1 second=%2 last=%3")
                         .arg(TextField::latin1(names[0].name), TextField::latin1(names[1].name),
                              TextField::latin1(names[99].name));
        });
        // Lists only the nonzero entries as index:value, so "valid 0:1 5:1 99:7" matches
        // validPresets().
        QObject::connect(&r, &CmdReceiver::receivedValidPresetIndexs, &r, [this](int* values) {
            QStringList set;
            for (int i = 0; i < CmdReceiver::PresetCount; ++i) {
                if (values[i] != 0)
                    set << QStringLiteral("%1:%2").arg(i).arg(values[i]);
            }
            lines << QStringLiteral("valid ") + set.join(QLatin1Char(' '));
        });
        QObject::connect(&r, &CmdReceiver::receivedPresetAttributes, &r, [this](DevicePresetAttributes& p) {
            lines << QStringLiteral("attributes index=%1 name=%2 checksum=%3")
                         .arg(p.info.index)
                         .arg(TextField::latin1(p.info.name))
                         .arg(p.checksum);
        });
        QObject::connect(&r, &CmdReceiver::receivedRestorePresetAckValue, &r,
                         [this](int ack) { lines << QStringLiteral("restoreAck %1").arg(ack); });
        // The admin access right prints in decimal, so 0x55 shows as 85.
        QObject::connect(&r, &CmdReceiver::receivedGetHardwareCfg, &r, [this](DeviceHardwareConfig config) {
            lines << QStringLiteral("hardware name=%1 mode=%2 admin=%3")
                         .arg(TextField::latin1(config.deviceName))
                         .arg(config.modes.currentModeType)
                         .arg(config.systemConfig.accessRights[DeviceSystemConfig::AdminRights]);
        });
        QObject::connect(&r, &CmdReceiver::receivedSetHardwareCfg, &r,
                         [this](int ack) { lines << QStringLiteral("setHardwareAck %1").arg(ack); });
        QObject::connect(&r, &CmdReceiver::receivedRecallPresetAndUpdateMixerUI, &r,
                         [this]() { lines << QStringLiteral("recallDone"); });
        QObject::connect(&r, &CmdReceiver::upgradeReady, &r,
                         [this]() { lines << QStringLiteral("upgradeReady"); });
        QObject::connect(&r, &CmdReceiver::upgradeSuc, &r,
                         [this]() { lines << QStringLiteral("upgradeSuc"); });
        QObject::connect(&r, &CmdReceiver::upgradeFail, &r,
                         [this]() { lines << QStringLiteral("upgradeFail"); });
    }
    QStringList lines;
};

// Takes the attribute frames by the direct call; can feed data or clear the receiver
// while it holds a frame's bytes, then reads them.
class RecordingSink : public IAttributeSink
{
public:
    // Registers itself as the receiver's sink on construction; the receiver must outlive the sink,
    // which keeps only a reference.
    explicit RecordingSink(CmdReceiver& receiver)
        : m_receiver(receiver)
    {
        receiver.setAttributeSink(this);
    }
    // Only while lines is empty, that is during the first frame, it feeds feedOnFirst or clears
    // the receiver. The line is written afterwards, so it shows whether data still points at the
    // original bytes.
    void onAttributeData(const Uid& uid, const uint8_t* data, int length) override
    {
        if (lines.isEmpty() && !feedOnFirst.isEmpty())
            m_receiver.receiveData(feedOnFirst);
        if (lines.isEmpty() && clearOnFirst)
            m_receiver.clearBuffer();
        lines << QStringLiteral("%1 %2").arg(uid.cmd).arg(
            QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(data), length).toHex()));
    }
    QByteArray feedOnFirst;
    bool clearOnFirst = false;
    QStringList lines;

private:
    CmdReceiver& m_receiver;
};

// Splits input into pieces of chunk bytes (the last may be shorter); zero or less sends everything
// in one call.
void feed(CmdReceiver& receiver, const QByteArray& input, int chunk)
{
    if (chunk <= 0)
        chunk = input.size();
    for (int pos = 0; pos < input.size(); pos += chunk)
        receiver.receiveData(input.mid(pos, chunk));
}

} // namespace

// Data-driven tests pair each input with the exact list of emitted lines and, optionally, one
// debug line that must appear.
class TestCmdReceiver : public QObject
{
    Q_OBJECT
private slots:
    void incomingBytes_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("chunk"); // 0: all at once
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("debugLine"); // a line the input must produce, or empty

        // Attribute body: Uid as cmd, channel, index, param (one byte each), then the value;
        // 0000803f is the float 1.0.
        const QByteArray attribute = frameBytes(1, hex("07000301 0000803f"));
        QTest::newRow("set attribute") << attribute << 0 << QStringList{"attribute 7 0 3 1 0000803f"} << "";
        QTest::newRow("get attribute") << frameBytes(2, hex("07000301 0000803f")) << 0
                                       << QStringList{"attribute 7 0 3 1 0000803f"} << "";
        QTest::newRow("attribute data") << frameBytes(5, hex("07000301 0000803f")) << 0
                                        << QStringList{"attribute 7 0 3 1 0000803f"} << "";
        // A body of exactly four bytes still emits, with an empty value.
        QTest::newRow("Uid only") << frameBytes(5, hex("14000000")) << 0 << QStringList{"attribute 20 0 0 0 "}
                                  << "";
        // The index byte is read unsigned: 0xff gives 255, not -1.
        QTest::newRow("index byte 255")
            << frameBytes(1, hex("0801ff02 01")) << 0 << QStringList{"attribute 8 1 255 2 01"} << "";
        // A body under four bytes cannot hold a Uid; it is dropped with a log line and nothing is
        // emitted.
        QTest::newRow("body shorter than a Uid")
            << frameBytes(1, hex("070003")) << 0 << QStringList{}
            << "CmdReceiver::parseAttributeData(): body of 3 bytes has no Uid, dropped";
        QTest::newRow("announcement type") << frameBytes(4, zeros(72)) << 0 << QStringList{} << "";
        QTest::newRow("unknown type") << frameBytes(9, hex("07000301")) << 0 << QStringList{} << "";
        QTest::newRow("single bytes") << attribute << 1 << QStringList{"attribute 7 0 3 1 0000803f"} << "";
        // Fed 7 bytes at a time. Junk, a partial begin flag and a lone begin flag stand before and
        // between real frames, and neither real frame may be lost.
        QTest::newRow("garbage between frames")
            << hex("deadbeef 02aa01") + attribute + hex("001122 02aa01aa") +
                   frameBytes(5, hex("0d010002 02000000"))
            << 7 << QStringList{"attribute 7 0 3 1 0000803f", "attribute 13 1 0 2 02000000"} << "";
        // The end flag 23011111, read little-endian, is 0x11110123 = 286327075. Setting its last
        // byte to 0x12 gives 0x12110123 = 303104291, the two numbers in the log line. The good
        // frame after it must still come out.
        QByteArray badEnd = attribute;
        badEnd[badEnd.size() - 1] = 0x12;
        QTest::newRow("bad end flag, then a good frame")
            << badEnd + attribute << 0 << QStringList{"attribute 7 0 3 1 0000803f"}
            << "endFlag Error, should be 286327075, but is 303104291";

        QTest::newRow("upgrade ready") << control("0a000000") << 0 << QStringList{"upgradeReady"} << "";
        QTest::newRow("upgrade result 0")
            << control("10000000 00000000") << 0 << QStringList{"upgradeSuc"} << "";
        QTest::newRow("upgrade result 5")
            << control("10000000 05000000") << 0 << QStringList{"upgradeFail"} << "";
        // A missing value reads as zero, so an upgrade result with no value counts as success.
        QTest::newRow("upgrade result without value")
            << control("10000000") << 0 << QStringList{"upgradeSuc"}
            << "CmdReceiver::parseCtrlCmd(): upgrade result has 0 of 4 bytes, the rest reads as zero";
        QTest::newRow("restore ack") << control("14000000 03000000") << 0 << QStringList{"restoreAck 3"}
                                     << "";
        // The two bytes 01 02 read little-endian with zero padding give 0x0201 = 513.
        QTest::newRow("restore ack short")
            << control("14000000 0102") << 0 << QStringList{"restoreAck 513"}
            << "CmdReceiver::parseCtrlCmd(): restore preset reply has 2 of 4 bytes, the rest reads as zero";
        // The ack is signed: ffffffff gives -1.
        QTest::newRow("set hardware ack")
            << control("17000000 ffffffff") << 0 << QStringList{"setHardwareAck -1"} << "";
        QTest::newRow("hardware configuration") << control("18000000", hardwareRecord()) << 0
                                                << QStringList{"hardware name=Amp1 mode=1 admin=85"} << "";
        // Three name bytes arrive and every other field, mode and admin rights included, reads as
        // zero.
        QTest::newRow("hardware configuration short")
            << control("18000000 416d70") << 0 << QStringList{"hardware name=Amp mode=0 admin=0"}
            << "WireRecords::fromBytes(): DeviceHardwareConfig has 3 of 136 bytes, the rest reads as zero";
        QTest::newRow("preset names")
            << control("12000000", presetNames()) << 0
            << QStringList{"names first=Main second=ABCDEFGHIJKLMNOP last=Last"} << "";
        // 16 bytes fill slot 0 and the 2 bytes "Xy" start slot 1; slot 99 stays empty.
        QTest::newRow("preset names short")
            << control("12000000", hex("4d61696e") + zeros(12) + "Xy") << 0
            << QStringList{"names first=Main second=Xy last="}
            << "CmdReceiver::parseCtrlCmd(): preset names reply has 18 of 1600 bytes, the rest reads as zero";
        QTest::newRow("valid presets")
            << control("13000000", validPresets()) << 0 << QStringList{"valid 0:1 5:1 99:7"} << "";
        // 9 bytes give the entries 1 and 2 in full and the low byte 3 of entry 2.
        QTest::newRow("valid presets short")
            << control("13000000 01000000 02000000 03") << 0 << QStringList{"valid 0:1 1:2 2:3"}
            << "CmdReceiver::parseCtrlCmd(): valid presets reply has 9 of 400 bytes, the rest reads as zero";
        // For code 3 the record is emitted even with a wrong checksum byte (0 here).
        QTest::newRow("preset attributes, checksum not tested")
            << control("03000000", presetRecord(0x00)) << 0
            << QStringList{"attributes index=7 name=P1 checksum=0"}
            << "CmdReceiver::parseCtrlCmdPresetAttributes() 0 0";
        // A recall is fed 3 bytes at a time and gives the record signal followed by the
        // recall-done signal.
        QTest::newRow("recalled preset")
            << control("04000000", presetRecord()) << 3
            << QStringList{"recalled index=7 name=P1", "recallDone"} << "checksum 136";
        QTest::newRow("heartbeat reply") << control("01000000") << 0 << QStringList{} << "";
        QTest::newRow("unknown control code") << control("63000000 01020304") << 0 << QStringList{} << "";
        // A head of 2 bytes, 0a 00, pads to code 0x0a, so it still acts as upgrade ready.
        QTest::newRow("control head cut short")
            << control("0a00") << 0 << QStringList{"upgradeReady"}
            << "CmdReceiver::parseCtrlCmd(): control head has 2 of 4 bytes, "
               "the rest reads as zero";
        // A control frame with no body emits nothing.
        QTest::newRow("empty control body") << control("") << 0 << QStringList{} << "";
        // Control and attribute frames that arrive in one read come out in stream order.
        QTest::newRow("reply, attribute, reply in one read")
            << control("0a000000") + attribute + control("10000000 01000000") << 0
            << QStringList{"upgradeReady", "attribute 7 0 3 1 0000803f", "upgradeFail"} << "";
    }

    void incomingBytes()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, chunk);
        QFETCH(QStringList, expected);
        QFETCH(QString, debugLine);

        // MessageLog in Quiet mode collects the debug lines for the debugLine check below.
        CmdReceiver receiver;
        SignalRecorder recorder(receiver);
        zortest::MessageLog capture(zortest::MessageLog::Quiet);
        feed(receiver, input, chunk);
        QCOMPARE(recorder.lines, expected);
        // On failure, every captured line is printed to help find the mismatch.
        if (!debugLine.isEmpty())
            QVERIFY2(capture.lines().contains(debugLine), qPrintable(capture.lines().join('\n')));
    }

    // Two frames and half a third: two signals now, the third once the rest arrives.
    void frameCompletedByLaterData()
    {
        // This frame is 16 header + 8 payload + 4 checksum + 4 end flag = 32 bytes; only its first
        // 20 go in the first read.
        const QByteArray first = control("0a000000");
        const QByteArray second = frameBytes(5, hex("07000000 01"));
        const QByteArray third = control("10000000 00000000");
        CmdReceiver receiver;
        SignalRecorder recorder(receiver);
        receiver.receiveData(first + second + third.left(20));
        QCOMPARE(recorder.lines, (QStringList{"upgradeReady", "attribute 7 0 0 0 01"}));
        // The 20 bytes of the unfinished third frame stay buffered until the rest of it arrives.
        QCOMPARE(receiver.bufferedBytes(), 20);
        receiver.receiveData(third.mid(20));
        QCOMPARE(recorder.lines, (QStringList{"upgradeReady", "attribute 7 0 0 0 01", "upgradeSuc"}));
        QCOMPARE(receiver.bufferedBytes(), 0);
    }

    // An unfinished frame is kept up to a bound, whatever length it announces; past the
    // bound its bytes are dropped and the stream goes on with the next frame.
    void unfinishedFrameBound_data()
    {
        // The bound is on the bytes actually buffered, not on the length the header announces.
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<bool>("dropped");

        // Begin flag, length field (little-endian), type 5, reserved.
        QTest::newRow("100 MiB announced, 1 MiB + 1 sent")
            << hex("02aa01aa 00004006 0500 0000 00000000") << 1024 * 1024 - 15 << true;
        // The length field 00004006 is 0x06400000 = 100 MiB. The row above buffers 16 + (1 MiB −
        // 15) = 1 MiB + 1 bytes, one past the bound, and is dropped; this row buffers exactly 1
        // MiB and is kept.
        QTest::newRow("100 MiB announced, under the bound sent")
            << hex("02aa01aa 00004006 0500 0000 00000000") << 1024 * 1024 - 16 << false;
        // 08002000 is 0x00200008, just over 2 MiB announced; 1.5 MiB arriving is past the bound.
        QTest::newRow("2 MiB announced, 1.5 MiB sent")
            << hex("02aa01aa 08002000 0500 0000 00000000") << 1536 * 1024 << true;
    }
    void unfinishedFrameBound()
    {
        QFETCH(QByteArray, header);
        QFETCH(int, bodyBytes);
        QFETCH(bool, dropped);

        CmdReceiver receiver;
        SignalRecorder recorder(receiver);
        zortest::MessageLog capture(zortest::MessageLog::Quiet);
        // Fed 64 KiB at a time, so the bound is reached over many reads, not in one.
        feed(receiver, header + QByteArray(bodyBytes, '\x5a'), 64 * 1024);
        // What follows a dropped frame is skipped as junk; less than a header may stay.
        if (dropped)
            QVERIFY(receiver.bufferedBytes() < 20);
        else
            QCOMPARE(receiver.bufferedBytes(), header.size() + bodyBytes);
        // The drop must be logged exactly when it happens.
        QCOMPARE(capture.anyLineStartsWith(QStringLiteral("CmdReceiver::receiveData(): dropping ")), dropped);

        // A dropped frame does not swallow what the unit sends next.
        receiver.receiveData(frameBytes(5, hex("07000000 01")));
        // A kept frame still waits for its announced length, so the small frame is taken as part
        // of its body and nothing is emitted.
        QCOMPARE(recorder.lines, dropped ? QStringList{"attribute 7 0 0 0 01"} : QStringList{});
    }

    // Each row lists the debug lines a recall logs, in order, and whether the recalled signals are
    // emitted.
    void recallChecks_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("emitted");

        QTest::newRow("right") << presetRecord()
                               << QStringList{"m_devicePreset.info.index 7", "m_devicePreset.endMask 106",
                                              "m_devicePreset.checksum 136", "checksum 136"}
                               << true;
        // Reserved bytes ff 01 change no checksum: the sum is still 136 and the record is
        // accepted.
        QTest::newRow("reserved bytes are not summed")
            << presetRecord(0x88, 0x6a, "0a100090", "ff01")
            << QStringList{"m_devicePreset.info.index 7", "m_devicePreset.endMask 106",
                           "m_devicePreset.checksum 136", "checksum 136"}
            << true;
        // A bad end mask is rejected before the checksum is summed, so no "checksum" line follows
        // the mask error.
        QTest::newRow("end mask 0x6B")
            << presetRecord(0x88, 0x6b)
            << QStringList{"m_devicePreset.info.index 7", "m_devicePreset.endMask 107",
                           "m_devicePreset.checksum 136", "beginMask or endMask error!"}
            << false;
        QTest::newRow("begin mask") << presetRecord(0x88, 0x6a, "0a100091")
                                    << QStringList{"m_devicePreset.info.index 7",
                                                   "m_devicePreset.endMask 106",
                                                   "m_devicePreset.checksum 136",
                                                   "beginMask or endMask error!"}
                                    << false;
        // Stored 0x89 (137) against the computed 136 fails the check.
        QTest::newRow("checksum off by one")
            << presetRecord(0x89)
            << QStringList{"m_devicePreset.info.index 7", "m_devicePreset.endMask 106",
                           "m_devicePreset.checksum 137", "checksum 136", "checksum  error!"}
            << false;
        // Six bytes pad with zeros to 1428, so both masks read as zero and fail.
        QTest::newRow("short record")
            << hex("0a100090 5031")
            << QStringList{"WireRecords::fromBytes(): DevicePresetAttributes has 6 of 1428 "
                           "bytes, the rest reads as zero",
                           "m_devicePreset.info.index 0", "m_devicePreset.endMask 0",
                           "m_devicePreset.checksum 0", "beginMask or endMask error!"}
            << false;
    }

    // The recall record goes in a control frame with code 4.
    void recallChecks()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, log);
        QFETCH(bool, emitted);

        CmdReceiver receiver;
        SignalRecorder recorder(receiver);
        // QTest::ignoreMessage fails the test for any listed line that is not logged, so every
        // row's lines must all appear.
        for (const QString& line : log)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
        // The last check reads location 7 only when the record reaches it: 4 mask + 16 name + 4
        // location = 24 bytes; shorter records pad to location 0.
        receiver.receiveData(control("04000000", record));
        QCOMPARE(recorder.lines,
                 emitted ? (QStringList{"recalled index=7 name=P1", "recallDone"}) : QStringList{});
        // The last recalled record is kept, also one that failed.
        QCOMPARE(receiver.devicePreset().info.index, record.size() >= 24 ? 7 : 0);
    }

    // A second names reply must overwrite all 100 slots, slot 1's full 16 bytes included.
    void secondNamesReplyReplacesEveryName()
    {
        CmdReceiver receiver;
        QStringList seen;
        // Each emission clears seen first, so after the second reply it holds only that reply's
        // names.
        QObject::connect(&receiver, &CmdReceiver::receivedPresetNames, &receiver, [&seen](PresetName* names) {
            seen.clear();
            for (int i = 0; i < CmdReceiver::PresetCount; ++i)
                seen << TextField::latin1(names[i].name);
        });
        receiver.receiveData(control("12000000", presetNames()));
        QCOMPARE(seen.at(1), QStringLiteral("ABCDEFGHIJKLMNOP"));
        // Slot i holds "N" followed by the digits of i, zero-padded to 16 bytes.
        QByteArray second;
        for (int i = 0; i < CmdReceiver::PresetCount; ++i)
            second += QByteArray("N") + QByteArray::number(i) + zeros(16 - 1 - QByteArray::number(i).size());
        receiver.receiveData(control("12000000", second));
        QCOMPARE(seen.size(), CmdReceiver::PresetCount);
        for (int i = 0; i < CmdReceiver::PresetCount; ++i)
            QCOMPARE(seen.at(i), QStringLiteral("N%1").arg(i));
    }

    // Two reads cut the stream anywhere: every frame comes out once, whole and in order.
    void splitAtEveryByte()
    {
        // Three frames with a partial begin flag 02aa01 between the second and the third.
        const QByteArray input = frameBytes(5, hex("07000301 0000803f")) + control("14000000 02000000") +
                                 hex("02aa01") + frameBytes(1, hex("0d010002 0a0b"));
        const QStringList expected{"attribute 7 0 3 1 0000803f", "restoreAck 2", "attribute 13 1 0 2 0a0b"};
        // Cut runs from 0 to input.size(), so an empty first or second read is tried as well.
        for (int cut = 0; cut <= input.size(); ++cut) {
            CmdReceiver receiver;
            SignalRecorder recorder(receiver);
            receiver.receiveData(input.left(cut));
            receiver.receiveData(input.mid(cut));
            // The cut position is printed when a split loses, repeats or reorders frames.
            QVERIFY2(recorder.lines == expected, qPrintable(QString::number(cut)));
            QCOMPARE(receiver.bufferedBytes(), 0);
        }
    }

    // The direct call alone takes attribute frames (no signal listener), and the bytes it
    // is given stay put while it feeds the receiver more data or clears it.
    void sinkHoldsItsFrameWhileTheReceiverChanges_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QStringList>("expected");
        // When fed, the first frame keeps its own bytes, the second frame still follows, and the
        // two fed frames come last.
        QTest::newRow("fed") << false << QStringList{"7 01020304", "8 05", "9 0b", "9 0c"};
        // A clear during the first frame also drops the second frame, already read but not yet
        // dispatched.
        QTest::newRow("cleared") << true << QStringList{"7 01020304"};
    }
    void sinkHoldsItsFrameWhileTheReceiverChanges()
    {
        QFETCH(bool, clear);
        QFETCH(QStringList, expected);
        CmdReceiver receiver;
        // No SignalRecorder is connected, so the lines come only from the sink call.
        RecordingSink sink(receiver);
        // Enough to move a buffer that had to grow.
        sink.feedOnFirst = frameBytes(5, hex("09000000 0b")) + frameBytes(5, hex("09000000 0c"));
        // Zero filler raises the fed data to 256 KiB so the receiver's buffer has to grow.
        sink.feedOnFirst += zeros(256 * 1024 - sink.feedOnFirst.size());
        sink.clearOnFirst = clear;
        receiver.receiveData(frameBytes(5, hex("07000000 01020304")) + frameBytes(5, hex("08000000 05")));
        QCOMPARE(sink.lines, expected);
        // After the fed frames, 3 bytes of the zero filler stay buffered; a clear leaves none.
        QCOMPARE(receiver.bufferedBytes(), clear ? 0 : 3);
    }

    // Data fed from inside a signal is dispatched after the frame in hand, in order.
    void dataFedFromAReceiver()
    {
        CmdReceiver receiver;
        SignalRecorder recorder(receiver);
        bool fed = false;
        // Feeds a new frame once, from inside the first upgradeReady signal.
        QObject::connect(&receiver, &CmdReceiver::upgradeReady, &receiver, [&]() {
            if (!fed) {
                fed = true;
                // Appended behind the restore ack that is already buffered.
                receiver.receiveData(control("10000000 00000000"));
            }
        });
        receiver.receiveData(control("0a000000") + control("14000000 01000000"));
        // The fed frame comes out after the frame that was already waiting, not in the middle of
        // the dispatch.
        QCOMPARE(recorder.lines, (QStringList{"upgradeReady", "restoreAck 1", "upgradeSuc"}));
    }
};

// ZOR_TEST_MAIN supplies main for this test class, and the moc include builds its Q_OBJECT code.
ZOR_TEST_MAIN(TestCmdReceiver)
#include "tst_cmdreceiver.moc"
