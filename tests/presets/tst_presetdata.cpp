/*
 * Checks how preset data is built, serialised and read back. A default PresetData holds a fixed
 * set of named items, each with a name, a type name and a QVariant value. toBytes writes the items
 * back to back in QDataStream form: length-prefixed UTF-16 texts, then the variant's type id, null
 * flag and value. fromBytes reads that form and keeps the items read before any broken or cut
 * item. Expected bytes are assembled by hand with the text and hex helpers. Further tests cover
 * the raw readers that turn little-endian or zero-terminated bytes into int, uint, float or text
 * values, and the fixed-length UTF-8 writer.
 */
#include "MessageLog.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "presets/files/PresetData.h"
#include "store/SubjectStore.h"

namespace {

// QDataStream encoding of a text, written out from the layout: 32-bit
// big-endian byte count, then UTF-16 big-endian code units.
QByteArray text(const char* ascii)
{
    // Works only for ASCII input: each character becomes a zero high byte followed by the
    // character itself, so "hi" gives 00000004 0068 0069.
    QByteArray out;
    const int n = int(qstrlen(ascii));
    const int bytes = 2 * n;
    // The byte count is written most significant byte first, matching QDataStream's default
    // big-endian order.
    out.append(char(bytes >> 24)).append(char(bytes >> 16)).append(char(bytes >> 8)).append(char(bytes));
    for (int i = 0; i < n; ++i)
        out.append('\0').append(ascii[i]);
    return out;
}

QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// The first item of a new preset, byte by byte.
const char* const kFirstItem = "00000016"
                               "0041004500530054006f0041006e0061006c006f0067" // AESToAnalog
                               "00000010"
                               "00750069006e007400330032005f0074" // uint32_t
                               "00000002"                         // Int
                               "00"                               // not null
                               "00000000";

// "CurrentPresetIndex", "int32_t", Int 5.
const char* const kIndexItem = "00000024"
                               "00430075007200720065006e0074"                 // Current
                               "0050007200650073006500740049006e006400650078" // PresetIndex
                               "0000000e"
                               "0069006e007400330032005f0074"
                               "0000000200"
                               "00000005";

} // namespace

class TestPresetData : public QObject
{
    Q_OBJECT
private slots:
    // A value's variant type need not match its type name: float items such as the limiter watt
    // hold an int QVariant. The test also compares userType, so writing 595.0 instead of 595 would
    // fail.
    void defaultItems_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("operating mode") << "OperatingMode"
                                        << "uint32_t" << QVariant(1);
        QTest::newRow("eq frequency") << "InputEQ2Edit9frequency"
                                      << "int32_t" << QVariant(20000);
        QTest::newRow("eq q") << "OutputEQ1Edit3qFactor"
                              << "float" << QVariant(0.7);
        QTest::newRow("crossover frequency") << "XOverEdit1frequency"
                                             << "int32_t" << QVariant(20001);
        QTest::newRow("limiter watt as int") << "Output2LimiterWatt"
                                             << "float" << QVariant(595);
        QTest::newRow("limiter vpk as int") << "Output1LimiterVpkControl"
                                            << "float" << QVariant(69);
        QTest::newRow("limiter dBu") << "Output1LimiterdBu"
                                     << "float" << QVariant(35.98);
        QTest::newRow("compressor ratio") << "Input2CompressorRatio"
                                          << "float" << QVariant(1.2);
        QTest::newRow("compressor hold") << "Output1CompressorHoldTime"
                                         << "int32_t" << QVariant(1);
        QTest::newRow("rms level") << "Input1RMSLimiterLevelControl"
                                   << "float" << QVariant(24.0);
        QTest::newRow("preset rights") << "PresetLockedAcessRights"
                                       << "uint32_t" << QVariant(0);
        QTest::newRow("channel name") << "Aes2Channel1Name"
                                      << "QString" << QVariant(QString(""));
        QTest::newRow("delay") << "OutputEQ2Delay"
                               << "float" << QVariant(0.0);
        QTest::newRow("delay type") << "InputEQ1DelayType"
                                    << "int32_t" << QVariant(0);
        QTest::newRow("phase") << "Output2PhaseToggle"
                               << "uint32_t" << QVariant(0);
    }
    void defaultItems()
    {
        QFETCH(QString, key);
        QFETCH(QString, typeName);
        QFETCH(QVariant, value);
        // A freshly constructed PresetData already holds the defaults; no loading is needed.
        const PresetData preset;
        QVERIFY(preset.contains(key));
        const PresetItem& item = preset.items().value(key);
        QCOMPARE(item.name, key);
        QCOMPARE(item.typeName, typeName);
        QCOMPARE(item.value, value);
        QCOMPARE(item.value.userType(), value.userType());
    }

    void defaultCounts()
    {
        const PresetData preset;
        // The four type counts below add up to 307, so every default item carries one of these
        // four type names.
        QCOMPARE(preset.size(), 307);
        QMap<QString, int> byType;
        for (const PresetItem& item : preset)
            ++byType[item.typeName];
        QCOMPARE(byType.value("float"), 118);
        QCOMPARE(byType.value("int32_t"), 109);
        QCOMPARE(byType.value("uint32_t"), 65);
        QCOMPARE(byType.value("QString"), 15);
        QCOMPARE(byType.size(), 4);
        QCOMPARE(preset.currentPresetIndex(), 0);
        QCOMPARE(preset.currentPresetName(), QString());
        QVERIFY(!preset.contains("Input1Level")); // meters are not part of a preset
        QVERIFY(!preset.contains("InputEQ1Edit0isBandwidth"));
    }

    void byteForm()
    {
        const QByteArray bytes = PresetData().toBytes();
        // The first item takes 55 bytes: 4 + 22 for the name, 4 + 16 for the type name, 4 for the
        // type id, 1 for the null flag and 4 for the value.
        QCOMPARE(bytes.size(), 22507);
        QCOMPARE(bytes.left(55).toHex(), QByteArray(kFirstItem));
        // The last item has the type name uint32_t but is stored as type 2 (Int) with null flag 0
        // and value 0, showing that the stored type follows the variant rather than the name.
        const QByteArray last = hex("0000002a"
                                    "0058004f0076006500720045006400690074"         // XOverEdit
                                    "0033"                                         // 3
                                    "0069007300530075006d0045006e00610062006c0065" // isSumEnable
                                    "00000010"
                                    "00750069006e007400330032005f0074"
                                    "000000020000000000");
        QCOMPARE(bytes.right(last.size()).toHex(), last.toHex());
    }

    // Each row gives the type id, the null flag and the value. Int (2) and UInt (3) take 4 bytes
    // and Double (6) takes 8. A float (38) is also written with 8 bytes, in QDataStream's default
    // double precision. A QString (10) carries a byte count and then UTF-16. An invalid QVariant
    // is type 0 with null flag 1 and no value bytes.
    void valueEncodings_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("int") << QVariant(-2) << hex("0000000200fffffffe");
        QTest::newRow("uint") << QVariant(7u) << hex("000000030000000007");
        QTest::newRow("double") << QVariant(-3.5) << hex("0000000600c00c000000000000");
        QTest::newRow("float as double") << QVariant(-3.5f) << hex("0000002600c00c000000000000");
        QTest::newRow("text") << QVariant(QStringLiteral("hi"))
                              << hex("0000000a00000000040068"
                                     "0069");
        QTest::newRow("empty text") << QVariant(QString("")) << hex("0000000a0000000000");
        QTest::newRow("invalid") << QVariant() << hex("0000000001");
    }
    void valueEncodings()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, encoded);
        PresetData preset;
        // Clears the defaults so that toBytes emits only the one item under test.
        preset.items().clear();
        preset["K"] = PresetItem(QStringLiteral("K"), QStringLiteral("float"), value);
        // Every row uses the type name "float", so the bytes show that the encoding follows the
        // value's variant type, not the type name.
        const QByteArray expected = text("K") + text("float") + encoded;
        QCOMPARE(preset.toBytes().toHex(), expected.toHex());

        PresetData back;
        back.fromBytes(expected);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.items().value("K").value, value);
        // Reading back must restore the same variant type, so a float read from its
        // double-precision bytes stays a float.
        QCOMPARE(back.items().value("K").value.userType(), value.userType());
    }

    void roundTrip()
    {
        PresetData original;
        SubjectStore store;
        store.setFloatValue("Input1LevelControl", -12.25f);
        store.setStringValue("Input1Name", QString::fromUtf8("Voc\xc3\xa9"));
        store.setUIntValue("PresetUserAccessRights", 2);
        store.saveSubjectValuesToPreset(original); // Float, UInt and text variants
        // A null value under a text type name checks that an invalid QVariant survives the round
        // trip.
        original["Extra"] = PresetItem(QStringLiteral("Extra"), QStringLiteral("QString"), QVariant());

        PresetData back;
        back.fromBytes(original.toBytes());
        QCOMPARE(back.size(), original.size());
        for (auto it = original.begin(); it != original.end(); ++it) {
            QVERIFY2(back.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(back.items().value(it.key()) == it.value(), qPrintable(it.key()));
        }
        // The float value comes back as Float even though it was written in double precision.
        QCOMPARE(back.items().value("Input1LevelControl").value.userType(), int(QMetaType::Float));
        // Serialising the read-back data gives identical bytes, so no value changes form on the
        // way.
        QCOMPARE(back.toBytes(), original.toBytes());
    }

    // A later duplicate replaces the earlier one, a set null flag does not stop the value from
    // being read, and currentPresetIndex turns a double 5.0 into 5 but the text "abc" into 0.
    void fromHandWrittenBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("currentIndex");
        // A QString item named "Foo" holding "hi"; names that are not among the defaults are still
        // kept.
        const QByteArray foo = text("Foo") + text("QString") + hex("0000000a00") + text("hi");
        QTest::newRow("empty") << QByteArray() << QStringList() << 0;
        QTest::newRow("index and a stranger")
            << hex(kIndexItem) + foo << QStringList({"CurrentPresetIndex", "Foo"}) << 5;
        QTest::newRow("later duplicate wins")
            << text("OperatingMode") + text("uint32_t") + hex("000000020000000001") + text("OperatingMode") +
                   text("uint32_t") + hex("000000030000000000")
            << QStringList({"OperatingMode"}) << 0;
        QTest::newRow("null flag still carries a value")
            << text("CurrentPresetIndex") + text("int32_t") + hex("000000020100000009")
            << QStringList({"CurrentPresetIndex"}) << 9;
        QTest::newRow("index as text is no number")
            << text("CurrentPresetIndex") + text("QString") + hex("0000000a00") + text("abc")
            << QStringList({"CurrentPresetIndex"}) << 0;
        QTest::newRow("index as double")
            << text("CurrentPresetIndex") + text("float") + hex("00000006004014000000000000")
            << QStringList({"CurrentPresetIndex"}) << 5;
    }
    void fromHandWrittenBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, keys);
        QFETCH(int, currentIndex);
        PresetData preset;
        preset.fromBytes(bytes);
        QCOMPARE(preset.items().keys(), keys);
        QCOMPARE(preset.currentPresetIndex(), currentIndex);
        QCOMPARE(preset.size(), keys.size()); // the look-ups inserted nothing
    }

    void lastDuplicateValue()
    {
        PresetData preset;
        // Both duplicates have the same type, so only the value tells which one was kept: the
        // later 0.
        preset.fromBytes(text("OperatingMode") + text("uint32_t") + hex("000000020000000001") +
                         text("OperatingMode") + text("uint32_t") + hex("000000020000000000"));
        QCOMPARE(preset.items().value("OperatingMode").value, QVariant(0));
    }

    void truncatedPayload()
    {
        const QByteArray first = hex(kIndexItem);
        const QByteArray second = text("Foo") + text("QString") + hex("0000000a00") + text("hi");
        const QByteArray whole = first + second;
        // Tries every cut point from 0 to the full length. An item counts only once all its bytes
        // are present, so a cut inside the first item gives 0 items, a cut inside the second gives
        // 1, and only the full bytes give 2.
        for (int cut = 0; cut <= whole.size(); ++cut) {
            PresetData preset;
            preset.fromBytes(whole.left(cut));
            const int expected = cut < first.size() ? 0 : (cut < whole.size() ? 1 : 2);
            QVERIFY2(preset.size() == expected, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
    }

    // Reading stops at the first item that cannot be read in full and keeps the items before it.
    // Such items include a name or text length beyond the remaining bytes, an odd UTF-16 byte
    // count, a byte array, user type or bool value, or a value cut short. A single stray byte
    // after a good item is ignored.
    void junkPayload_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("items");
        const QByteArray good = hex(kIndexItem);
        QTest::newRow("name longer than the bytes") << hex("fffffffe0041") << 0;
        QTest::newRow("name of 2 GiB") << hex("7ffffffe") + QByteArray(64, 'a') << 0;
        QTest::newRow("odd name length") << hex("0000000300410042") << 0;
        QTest::newRow("type name too long") << good + text("X") + hex("80000000") << 1;
        QTest::newRow("byte array value") << good + text("X") + text("Y") + hex("0000000c0000000001ff") << 1;
        QTest::newRow("user type value") << good + text("X") + text("Y") + hex("0000007f00000000044162") << 1;
        QTest::newRow("bool value") << good + text("X") + text("Y") + hex("000000010001") << 1;
        QTest::newRow("text value too long") << good + text("X") + text("Y") + hex("0000000a00ffff0000") << 1;
        QTest::newRow("int value cut") << good + text("X") + text("Y") + hex("000000020000") << 1;
        QTest::newRow("double value cut") << good + text("X") + text("Y") + hex("00000006003ff0") << 1;
        QTest::newRow("trailing byte") << good + hex("00") << 1;
        // All-zero items have an empty name, so however many are read, they collapse into one key.
        QTest::newRow("zeros: empty items under one key") << QByteArray(64, '\0') << 1;
    }
    void junkPayload()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, items);
        const zortest::ExactBytes raw(bytes);
        PresetData preset;
        // fromRawData wraps raw's storage without copying, so the reader sees exactly these bytes.
        preset.fromBytes(QByteArray::fromRawData(raw.data(), raw.size()));
        QCOMPARE(preset.size(), items);
    }

    // Type codes are 1 for int, 2 for uint, 3 for float and 5 for text. A wrong code gives zero or
    // an empty value and logs a line naming the reader and the code, except toFloat, which logs
    // nothing. Bytes are little-endian, so feffffff is -2. A length of -1 means unknown: the
    // reader takes a whole value, or text up to its zero. Two bytes 01 02 still give 0x201, with a
    // warning.
    void readers_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("int") << "int" << 1 << hex("feffffff") << 4 << QVariant(-2) << "";
        QTest::newRow("int unknown length") << "int" << 1 << hex("feffffff") << -1 << QVariant(-2) << "";
        QTest::newRow("int wrong type")
            << "int" << 2 << hex("feffffff") << 4 << QVariant(0) << "err dataType toInt32() 2";
        QTest::newRow("int short") << "int" << 1 << hex("0102") << 2 << QVariant(0x201)
                                   << "toInt32() short value: 2 bytes";
        QTest::newRow("uint") << "uint" << 2 << hex("00000080") << 4 << QVariant(0x80000000u) << "";
        QTest::newRow("uint wrong type")
            << "uint" << 1 << hex("00000080") << 4 << QVariant(0u) << "err dataType toUint32() 1";
        QTest::newRow("float") << "float" << 3 << hex("0000c03f") << 4 << QVariant(1.5f) << "";
        QTest::newRow("float wrong type is silent")
            << "float" << 1 << hex("0000c03f") << 4 << QVariant(0.0f) << "";
        // Text stops at the first zero or at the length, whichever comes first, and is decoded as
        // UTF-8.
        QTest::newRow("text to zero")
            << "text" << 5 << QByteArray("abc\0zz", 6) << 6 << QVariant("abc") << "";
        QTest::newRow("text length unknown")
            << "text" << 5 << QByteArray("abc\0", 4) << -1 << QVariant("abc") << "";
        QTest::newRow("text without zero")
            << "text" << 5 << QByteArray("abcdef") << 6 << QVariant("abcdef") << "";
        QTest::newRow("text within length")
            << "text" << 5 << QByteArray("abcdef") << 3 << QVariant("abc") << "";
        QTest::newRow("text utf-8") << "text" << 5 << hex("c3a900") << 3
                                    << QVariant(QString::fromUtf8("\xc3\xa9")) << "";
        QTest::newRow("text wrong type")
            << "text" << 1 << QByteArray("abc\0", 4) << 4 << QVariant("") << "err dataType toString() 1";
    }
    void readers()
    {
        QFETCH(QString, reader);
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QFETCH(QVariant, result);
        QFETCH(QString, message);
        const zortest::ExactBytes raw(bytes);
        // Collects the messages the readers log so that each row can check its single expected
        // line, or that there is none.
        zortest::MessageLog log(zortest::MessageLog::Quiet);
        QVariant got;
        if (reader == "int")
            got = toInt32(type, raw.data(), length);
        else if (reader == "uint")
            got = toUint32(type, raw.data(), length);
        else if (reader == "float")
            got = toFloat(type, raw.data(), length);
        else
            got = toString(type, raw.data(), length);
        // Values are compared as text, so a row's QVariant type need not match the type the reader
        // returns.
        QCOMPARE(got.toString(), result.toString());
        QCOMPARE(log.lines(), message.isEmpty() ? QStringList() : QStringList(message));
    }

    // The length argument can be left out. A null pointer gives 0 or an empty string even when a
    // length is passed.
    void readersWithoutLength()
    {
        const char bytes[4] = {5, 0, 0, 0};
        QCOMPARE(toInt32(1, bytes), 5);
        QCOMPARE(toUint32(2, bytes), 5u);
        QCOMPARE(toString(5, "name"), QStringLiteral("name"));
        QCOMPARE(toInt32(1, nullptr, 4), 0);
        QCOMPARE(toString(5, nullptr, 4), QString());
    }

    // For a positive length, the result is exactly that many bytes and ends in a zero. Shorter
    // text is padded with zeros. Longer text is cut to length - 1 bytes, even inside a multi-byte
    // character (c3 a9 c3, then 00). Length 0 gives no bytes at all.
    void fixedLengthUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("padded") << "abc" << 16 << hex("61626300000000000000000000000000");
        QTest::newRow("cut to 15 and zero")
            << "abcdefghijklmnopqrst" << 16 << hex("6162636465666768696a6b6c6d6e6f00");
        QTest::newRow("exactly one short")
            << "abcdefghijklmno" << 16 << hex("6162636465666768696a6b6c6d6e6f00");
        QTest::newRow("empty") << "" << 16 << hex("00000000000000000000000000000000");
        QTest::newRow("cut inside a character")
            << QString::fromUtf8("\xc3\xa9\xc3\xa9") << 4 << hex("c3a9c300");
        QTest::newRow("length one") << "abc" << 1 << hex("00");
        QTest::newRow("length zero") << "abc" << 0 << QByteArray();
    }
    void fixedLengthUtf8()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toFixedLengthUtf8(text, length).toHex(), bytes.toHex());
    }
};

ZOR_TEST_MAIN(TestPresetData)
#include "tst_presetdata.moc"
