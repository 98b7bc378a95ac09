/*
 * Checks the conversion between a PresetData item set and the fixed 1428-byte device preset
 * record, in both directions, through PresetDataConverter and the wire record's fromBytes and
 * toBytes. The helpers chain the steps. bytesOf fills a DevicePresetAttributes from a preset and
 * serialises it. presetOf parses bytes into a record and converts that into a default-constructed
 * PresetData. sumOfBody recomputes the checksum the record carries at byte 1426. Data-driven slots
 * compare byte ranges at fixed offsets, or item values by key, and the two round-trip slots chain
 * both helpers so that each direction checks the other.
 */
#include "TestHelpers.h"
#include "TestMain.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetDataConverter.h"
#include "protocol/WireRecords.h"

using zortest::RecordBytes;

namespace {

// Bytes in a preset record.
constexpr int kPresetRecordSize = 1428;

// Parses the bytes into a record. When fromBytes reports failure, only a warning is logged and the
// record is returned anyway, so a slot fed cut bytes goes on instead of stopping.
DevicePresetAttributes recordOf(const QByteArray& bytes)
{
    DevicePresetAttributes record;
    if (!fromBytes(bytes, record))
        qWarning("short record");
    return record;
}

// The preset is passed by non-const reference. missingOrNoNumber checks afterwards that the
// conversion neither adds nor removes items.
QByteArray bytesOf(PresetData& preset)
{
    DevicePresetAttributes record;
    PresetDataConverter().presetDataToDevicePreset(record, preset);
    return toBytes(record);
}

// Starts from a default-constructed PresetData, so the record's fields overwrite values in the
// default item set. recordIntoEmptyPreset covers a target that holds no items.
PresetData presetOf(const QByteArray& recordBytes)
{
    PresetData preset;
    PresetDataConverter().devicePresetToPresetData(preset, recordOf(recordBytes));
    return preset;
}

// Sum of record bytes 4 to 1423, modulo 256.
quint8 sumOfBody(const QByteArray& record)
{
    // Bytes 0 to 3 (begin mark) and 1424 onward (reserved, checksum, end mark) are left out, so
    // 1420 bytes are added.
    quint8 sum = 0;
    for (int i = 4; i < 1424; ++i)
        sum = quint8(sum + quint8(record.at(i)));
    return sum;
}

} // namespace

// Qt Test runs the private slots in declaration order, and each _data slot feeds its rows to the
// slot of the same name without the suffix.
class TestPresetDataConverter : public QObject
{
    Q_OBJECT
private slots:
    // The record of a new preset, checked at offsets taken from the record layout.
    void defaultPresetRecord_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        // Each row names a field group, gives its byte offset in the record and gives the bytes
        // expected there as hex. The name becomes the Qt Test row tag.
        const struct
        {
            const char* name;
            int offset;
            const char* hex;
        } rows[] = {
            {"begin mark", 0, "0a100090"},
            {"preset name and index", 4, "00000000000000000000000000000000 00000000"},
            {"rights words", 56, "000000000000000000000000"},
            {"operating mode", 72, "01000000"},
            {"AES to analog", 76, "00000000"},
            {"input EQ 1 band 0 frequency", 336, "14000000"},
            {"input EQ 1 band 1 frequency", 356, "32000000"},
            {"input EQ 1 band 2 frequency", 376, "64000000"},
            {"input EQ 1 band 3 frequency", 396, "fa000000"},
            {"input EQ 1 band 4 frequency", 416, "f4010000"},
            {"input EQ 1 band 5 frequency", 436, "e8030000"},
            {"input EQ 1 band 6 frequency", 456, "c4090000"},
            {"input EQ 1 band 7 frequency", 476, "88130000"},
            {"input EQ 1 band 8 frequency", 496, "10270000"},
            {"input EQ 1 band 9 frequency", 516, "204e0000"},
            {"input EQ 1 band 0 qFactor", 344, "3333333f"},
            {"input EQ 2 band 9 frequency", 716, "204e0000"},
            {"output EQ 1 band 0 frequency", 928, "14000000"},
            {"output EQ 2 band 6 frequency", 1248, "c4090000"},
            {"output EQ 2 band 9 qFactor", 1316, "3333333f"},
            {"input 1 compressor", 744, "00000000 01000000 01000000 01000000 9a99993f 00000000"},
            {"output 2 compressor ratio", 1376, "9a99993f"},
            {"RMS limiters", 792, "0000c041 00000000 0000c041 00000000"},
            {"crossover frequencies 0 and 1", 816, "13000000 00000000 00000000 214e0000"},
            {"crossover frequencies 2 and 3", 840, "13000000 00000000 00000000 214e0000"},
            {"output 1 limiter", 1384, "00008a42 00008040 00c01444 85eb0f42 00000000"},
            {"output 2 limiter watt", 1412, "00c01444"},
            {"reserved, checksum, end mark", 1424, "0000 0d 6a"},
        };
        // Spaces in the hex strings only group fields, because QByteArray::fromHex skips
        // characters that are not hex digits.
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.offset << QByteArray::fromHex(r.hex);
    }
    void defaultPresetRecord()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        PresetData preset;
        const QByteArray record = bytesOf(preset);
        // The record must match kPresetRecordSize.
        QCOMPARE(record.size(), 1428);
        // Hex strings are compared so that a failure prints both sides readably.
        QCOMPARE(record.mid(offset, expected.size()).toHex(), expected.toHex());
        // Byte 1426 must equal the sum recomputed over the same record, so a changed default field
        // cannot pass with a stale checksum.
        QCOMPARE(quint8(record.at(1426)), sumOfBody(record));
    }

    // Record fields written by hand land under their keys with the value types a
    // converted preset holds.
    void recordToPreset_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        // QVariant keeps the literal's C++ type, so 0u is a uint, 42 an int and a string literal a
        // QString. recordToPreset compares userType, so the suffix on each literal is part of what
        // is checked.
        const auto row = [](const char* key, const QVariant& value) {
            QTest::newRow(key) << QString::fromLatin1(key) << value;
        };
        row("CurrentPresetIndex", 42);
        row("CurrentPresetName", "ABCDEFGHIJKLMNOP");
        row("PresetAdminPassword", "pw");
        // The developer password bytes at 40 are never written, and the item must read back as an
        // empty QString rather than an invalid QVariant.
        row("PresetDeveloperPassword", "");
        // Operating mode is written as 0 at offset 72, unlike the new-preset record, which holds 1
        // there.
        row("OperatingMode", 0u);
        row("AESToAnalog", 1u);
        // Filled from offset 204, labelled mixer input 5 mute in the record built below.
        row("Analog2Mute2", 1u);
        row("Aes1Channel2Name", "Mic");
        row("Aes1LevelControl2", -12.5f);
        row("InputLink", 1u);
        row("Input2Mute", 1u);
        row("OutputLink", 1u);
        row("Output2PhaseToggle", 1u);
        row("Output2Name", "R");
        row("InputEQ1Edit0filterType", 5u);
        // Input EQ bands are 20 bytes apart from 328: sum flag, filter type, frequency, gain and q
        // factor. The write at 328 therefore sets band 0's flag to 1, its type to 5 and its
        // frequency (at 336) to 1000.
        row("InputEQ1Edit0frequency", 1000u);
        row("InputEQ1Edit0isSumEnable", 1u);
        row("OutputEQ2Edit9dBgain", -4.5f);
        // These keys and the other crossover and limiter words below come back as signed int,
        // while the EQ band words come back as uint.
        row("InputEQ2DelayType", 2);
        row("InputEQ2Delay", 1.5f);
        // Crossover edits are 12 bytes apart from 808: sum flag, filter type, frequency. So edit
        // 1's type is at 824, edit 2's flag at 832 and its frequency at 840, matching the default
        // rows at 816 and 840.
        row("XOverEdit0isSumEnable", 1u);
        row("XOverEdit1isSumEnable", 0u);
        row("XOverEdit2isSumEnable", 1u);
        row("XOverEdit3isSumEnable", 0u);
        row("XOverEdit1filterType", 3);
        row("XOverEdit2frequency", 800);
        row("Input2RMSLimiterReleaseTime", 100);
        row("Output1CompressorRatio", 4.0f);
        // Comes from ffffffff at offset 1400, so the release time is read as signed.
        row("Output1LimiterReleaseTime", -1);
        row("Output2LimiterOhm", 8.0f);
    }
    void recordToPreset()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        // The writes need not go in offset order; each lands only at its given offset.
        const QByteArray record = RecordBytes(kPresetRecordSize)
                                      .hex(0, "0a100090")
                                      .text(4, "ABCDEFGHIJKLMNOP")
                                      .hex(20, "2a000000")
                                      .text(24, "pw")
                                      .hex(72, "00000000")
                                      .hex(76, "01000000")
                                      .hex(204, "01000000") // mixer input 5 mute
                                      .hex(224, "000048c1") // mixer input 6 level
                                      .text(232, "Mic")     // mixer input 6 name
                                      .hex(280, "01000000") // input 1 link
                                      .hex(304, "01000000") // input 2 mute
                                      .hex(308, "09000000") // input 2 link: not carried
                                      .hex(868, "01000000") // output 1 link
                                      .hex(896, "01000000") // output 2 phase
                                      .hex(900, "09000000") // output 2 link: not carried
                                      .text(904, "R")       // output 2 name
                                      .hex(328, "01000000 05000000 e8030000")
                                      .hex(1312, "000090c0") // output EQ 2 band 9 gain
                                      .hex(736, "02000000 0000c03f")
                                      .hex(808, "01000000") // crossover sum flags 1, 0, 1, 0
                                      .hex(820, "00000000 03000000")
                                      .hex(832, "01000000 00000000 20030000")
                                      .hex(844, "00000000")
                                      .hex(804, "64000000")  // input 2 RMS limiter release
                                      .hex(1352, "00008040") // output 1 compressor ratio
                                      .hex(1400, "ffffffff") // output 1 limiter release
                                      .hex(1408, "00000041") // output 2 limiter ohm
                                      .hex(1426, "ee00")     // checksum and end mark are not looked at
                                      .bytes();
        // presetOf starts from a default PresetData, and after conversion the preset must still
        // hold exactly 307 items.
        const PresetData preset = presetOf(record);
        QCOMPARE(preset.size(), 307);
        const PresetItem item = preset.items().value(key);
        QCOMPARE(item.name, key);
        QCOMPARE(item.value.userType(), expected.userType());
        QCOMPARE(item.value, expected);
        // Name and type name stay those of the default item.
        QCOMPARE(item.typeName, PresetData().items().value(key).typeName);
    }

    // A preset that lacks items (read from cut bytes) gets them whole: named, typed
    // as in the default set.
    void recordIntoEmptyPreset()
    {
        PresetData preset;
        // An empty byte array leaves the preset with no items, which the next check requires.
        preset.fromBytes(QByteArray());
        QCOMPARE(preset.size(), 0);
        // The conversion must create every default key, not only overwrite keys that already
        // exist.
        PresetDataConverter().devicePresetToPresetData(
            preset, recordOf(RecordBytes(kPresetRecordSize).hex(72, "01000000").bytes()));
        const PresetData defaults;
        QCOMPARE(preset.items().keys(), defaults.items().keys());
        for (auto it = preset.begin(); it != preset.end(); ++it) {
            QCOMPARE(it->name, it.key());
            QCOMPARE(it->typeName, defaults.items().value(it.key()).typeName);
        }
        // The single field written, operating mode at 72, lands in the recreated item as a uint.
        QCOMPARE(preset.items().value("OperatingMode").value, QVariant(1u));
    }

    // The three rights words are carried crosswise, both ways.
    void rightsCrosswise()
    {
        // The bytes at 56, 60 and 64 hold 1, 2 and 3. The preset stores 1 under Admin, 2 under
        // Locked and 3 under User, and writing maps them back to the same offsets.
        const QByteArray record =
            RecordBytes(kPresetRecordSize).hex(56, "01000000 02000000 03000000").bytes();
        PresetData preset = presetOf(record);
        QCOMPARE(preset.items().value("PresetAdminAccessRights").value, QVariant(1u));
        QCOMPARE(preset.items().value("PresetLockedAcessRights").value, QVariant(2u));
        QCOMPARE(preset.items().value("PresetUserAccessRights").value, QVariant(3u));
        // These 16 bytes also cover the word at 68, which is written as zero.
        QCOMPARE(bytesOf(preset).mid(56, 16).toHex(), QByteArray("01000000020000000300000000000000"));
    }

    // Texts: at most 16 Latin-1 bytes, without a terminator when full; the field that
    // follows is never touched.
    void texts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("next");
        // Byte 20 follows the name field and holds the index, which texts() sets to 7.
        const QByteArray index7 = QByteArray::fromHex("07000000");
        QTest::newRow("name of 20") << "CurrentPresetName"
                                    << "ABCDEFGHIJKLMNOPQRST" << 4 << QByteArray("ABCDEFGHIJKLMNOP")
                                    << index7;
        QTest::newRow("name of 16") << "CurrentPresetName"
                                    << "ABCDEFGHIJKLMNOP" << 4 << QByteArray("ABCDEFGHIJKLMNOP") << index7;
        // The accented letter is one Latin-1 byte, and the rest of the field is zero-filled.
        QTest::newRow("Latin-1") << "CurrentPresetName" << QStringLiteral("Caf\u00e9") << 4
                                 << QByteArray::fromHex("436166e9000000000000000000000000") << index7;
        // Each character outside Latin-1 becomes one 3f byte, and the field is still zero-filled
        // after them.
        QTest::newRow("outside Latin-1") << "CurrentPresetName" << QStringLiteral("A\u65e5\u672c") << 4
                                         << QByteArray::fromHex("413f3f00000000000000000000000000") << index7;
        QTest::newRow("empty") << "CurrentPresetName" << QString() << 4 << QByteArray(16, '\0') << index7;
        // The admin password at 24 is followed by the developer password at 40, which texts() sets
        // to zz.
        QTest::newRow("password of 20") << "PresetAdminPassword"
                                        << "abcdefghijklmnopqrst" << 24 << QByteArray("abcdefghijklmnop")
                                        << QByteArray::fromHex("7a7a0000");
        // Input1Name at 284 is followed at 300 by Input2LevelControl, which texts() sets to 0.25f.
        QTest::newRow("input name") << "Input1Name"
                                    << "0123456789abcdef" << 284 << QByteArray("0123456789abcdef")
                                    << QByteArray::fromHex("0000803e");
        // The mixer name at 256 is followed at 272 by Input1LevelControl, which texts() sets to
        // -3.0f.
        QTest::newRow("mixer name") << "Aes2Channel2Name"
                                    << "Mic" << 256 << QByteArray::fromHex("4d696300000000000000000000000000")
                                    << QByteArray::fromHex("000040c0");
    }
    void texts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, next);
        PresetData preset;
        // These fields sit directly after the texts under test, so any byte written past a 16-byte
        // field would change next.
        preset["CurrentPresetIndex"].value = 7;
        preset["PresetDeveloperPassword"].value = QStringLiteral("zz");
        preset["Input1LevelControl"].value = -3.0f;
        preset["Input2LevelControl"].value = 0.25f;
        preset[key].value = text;
        const QByteArray record = bytesOf(preset);
        QCOMPARE(record.mid(offset, 16).toHex(), expected.toHex());
        QCOMPARE(record.mid(offset + 16, 4).toHex(), next.toHex());
    }

    // A missing item or a value that is no number gives a zero field, and reading
    // leaves the preset as it was.
    void missingOrNoNumber_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value"); // invalid: the item is removed
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("missing frequency")
            << "XOverEdit2frequency" << QVariant() << 840 << QByteArray::fromHex("00000000");
        QTest::newRow("missing index")
            << "CurrentPresetIndex" << QVariant() << 20 << QByteArray::fromHex("00000000");
        QTest::newRow("missing name") << "CurrentPresetName" << QVariant() << 4 << QByteArray(16, '\0');
        // A text that cannot be read as a number is written as 0.
        QTest::newRow("text mode") << "OperatingMode" << QVariant("abc") << 72
                                   << QByteArray::fromHex("00000000");
        QTest::newRow("text gain") << "InputEQ1Edit0dBgain" << QVariant("loud") << 340
                                   << QByteArray::fromHex("00000000");
        // A text that does read as a number is converted, so 12.5 is written as a float.
        QTest::newRow("numeric text")
            << "Output1LimiterWatt" << QVariant("12.5") << 1392 << QByteArray::fromHex("00004841");
        // -1 in this field is written as all ones.
        QTest::newRow("negative mute")
            << "Input1Mute" << QVariant(-1) << 276 << QByteArray::fromHex("ffffffff");
        // A double is narrowed to the 4-byte float the field holds.
        QTest::newRow("double level")
            << "Input1LevelControl" << QVariant(-3.0) << 272 << QByteArray::fromHex("000040c0");
    }
    void missingOrNoNumber()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        PresetData preset;
        if (value.isValid())
            preset[key].value = value;
        else
            preset.items().remove(key);
        // Taken before conversion, so the later check proves that writing restores no removed key
        // and adds no item.
        const int size = preset.size();
        const QByteArray record = bytesOf(preset);
        QCOMPARE(record.mid(offset, expected.size()).toHex(), expected.toHex());
        // The checksum still matches when fields fall back to zero.
        QCOMPARE(quint8(record.at(1426)), sumOfBody(record));
        QCOMPARE(preset.size(), size);
        QCOMPARE(preset.contains(key), value.isValid());
    }

    // Record to preset and back: every carried byte returns; the reserved access
    // word, the link words of input 2 and output 2 and the reserved bytes come back
    // as 0, and the marks and the checksum are made anew.
    void recordRoundTrip()
    {
        // Bytes 1 to 126 only: every float is finite, every text fills its field.
        QByteArray original(1428, '\0');
        // Each byte gets 1 + (i * 7) mod 126; for example, byte 20 gets 15 and byte 18 gets 1. No
        // byte is zero, so no text field is terminated early.
        for (int i = 0; i < 1428; ++i)
            original[i] = char(1 + (i * 7) % 126);
        PresetData preset = presetOf(original);
        const QByteArray back = bytesOf(preset);

        QByteArray expected = original;
        // The begin mark is written anew rather than copied.
        expected.replace(0, 4, QByteArray::fromHex("0a100090"));
        // The reserved access word at 68 and the link words of input 2 (308) and output 2 (900)
        // are not carried, so they return as zero.
        for (int i : {68, 308, 900})
            expected.replace(i, 4, QByteArray(4, '\0'));
        expected.replace(1424, 2, QByteArray(2, '\0'));
        // The checksum is recomputed over the expected body after the zeroed words, so it reflects
        // what the converter writes.
        expected[1426] = char(sumOfBody(expected));
        // The end mark matches the last byte of the new-preset row for offset 1424.
        expected[1427] = char(0x6A);
        QCOMPARE(back.toHex(), expected.toHex());
    }

    // Preset to record and back: the values return, and the numbers now hold the
    // value types of a converted preset.
    void presetRoundTrip()
    {
        PresetData original;
        original["CurrentPresetIndex"].value = 12;
        original["CurrentPresetName"].value = QStringLiteral("Stage left");
        original["PresetAdminAccessRights"].value = 1u;
        original["PresetLockedAcessRights"].value = 2u;
        original["PresetUserAccessRights"].value = 3u;
        original["PresetAdminPassword"].value = QStringLiteral("secret");
        // A double in a float item comes back as Float.
        original["Output2LimiterdBu"].value = 30.5;
        // An int in an EQ frequency item comes back as UInt.
        original["InputEQ2Edit4frequency"].value = 4000;
        original["XOverEdit3filterType"].value = 6;

        PresetData back = presetOf(bytesOf(original));
        // Writing and reading back must not change the item count.
        QCOMPARE(back.size(), original.size());
        for (auto it = original.begin(); it != original.end(); ++it) {
            const PresetItem& before = it.value();
            const PresetItem after = back.items().value(it.key());
            QCOMPARE(after.name, before.name);
            QCOMPARE(after.typeName, before.typeName);
            // EQ frequency and filter type words come back as UInt whatever typeName says, so they
            // take the uint branch even when their typeName is not uint32_t.
            const bool eqIndexWord = it.key().contains("EQ") &&
                                     (it.key().endsWith("frequency") || it.key().endsWith("filterType"));
            if (before.typeName == "float") {
                QCOMPARE(after.value.userType(), int(QMetaType::Float));
                QCOMPARE(after.value.toFloat(), before.value.toFloat());
            } else if (before.typeName == "uint32_t" || eqIndexWord) {
                QCOMPARE(after.value.userType(), int(QMetaType::UInt));
                QCOMPARE(after.value.toUInt(), before.value.toUInt());
            } else if (before.typeName == "int32_t") {
                QCOMPARE(after.value.userType(), int(QMetaType::Int));
                QCOMPARE(after.value.toInt(), before.value.toInt());
            } else {
                // Text items are compared as strings only.
                QCOMPARE(after.value.toString(), before.value.toString());
            }
        }
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in this source file.
ZOR_TEST_MAIN(TestPresetDataConverter)
#include "tst_presetdataconverter.moc"
