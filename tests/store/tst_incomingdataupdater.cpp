/*
 * Tests that IncomingDataUpdater turns each kind of device record into values in a SubjectStore
 * and, when it has a notifier, reports each written key with its raw bytes. Every test lays out a
 * record body with RecordBytes at fixed byte offsets. The apply helper sends the body to the
 * update method named by the record, and the test then reads the store through subjectValue and
 * checks what RecordingNotifier captured. Short records are expected to read as if zero-filled and
 * to log a debug line, which the tests claim with QTest::ignoreMessage. Meter levels are stored
 * but never notified.
 */
#include "TestHelpers.h"
#include "TestMain.h"
#include "store/IUiNotifier.h"
#include "store/IncomingDataUpdater.h"
#include "store/SubjectStore.h"

#include <QRegularExpression>
#include <QSet>

using zortest::RecordBytes;
using zortest::subjectValue;

namespace {

// Captures every notify call in order: keys and bytes are parallel lists, so entry i of bytes
// holds the payload sent with entry i of keys.
class RecordingNotifier final : public IUiNotifier
{
public:
    void notify(const QString& key, const void* data, int len) override
    {
        keys.append(key);
        // The QByteArray constructor copies the len bytes, so the recorded payload stays valid
        // after the updater's buffer goes away; a len of 0 records an empty array.
        bytes.append(QByteArray(static_cast<const char*>(data), len));
    }
    int count(const QString& key) const { return keys.count(key); }
    QByteArray bytesOf(const QString& key) const
    {
        const int i = keys.indexOf(key);
        return i < 0 ? QByteArray("<none>") : bytes.at(i);
    }

    QStringList keys;
    QList<QByteArray> bytes;
};

// Seeds a stale value through the setter that matches the QVariant's type, so records() can see
// the decoded value replace it with the expected type; string literals such as "old" become
// QString and take the default branch.
void setValue(SubjectStore& store, const QString& key, const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
        store.setIntValue(key, value.toInt());
        break;
    case QMetaType::UInt:
        store.setUIntValue(key, value.toUInt());
        break;
    case QMetaType::Float:
        store.setFloatValue(key, value.toFloat());
        break;
    default:
        store.setStringValue(key, value.toString());
        break;
    }
}

// Routes a record name to the matching update method; an unknown name fails the test instead of
// silently doing nothing.
void apply(IncomingDataUpdater& updater, const QString& record, const QByteArray& body)
{
    const zortest::ExactBytes exact(body);
    // An empty body is passed as a null pointer with length 0, so the "empty whole state" row
    // tests the updater with no data at all.
    const void* data = exact.size() ? exact.data() : nullptr;
    const int length = exact.size();
    if (record == "SynDeviceInit")
        updater.updateDeviceInitSubjects(data, length);
    else if (record == "DspParameters")
        updater.updateDspParameters(data, length);
    else if (record == "DeviceModes")
        updater.updateModes(data, length);
    else if (record == "DeviceVersions")
        updater.updateVersions(data, length);
    else if (record == "DeviceSystemConfig")
        updater.updateSystemConfig(data, length);
    else if (record == "GainLevels")
        updater.updateGainLevels(data, length);
    else if (record == "PresetNames")
        updater.updatePresetNames(data, length);
    else if (record == "RecallPreset")
        updater.updateRecallPreset(data, length);
    else
        QFAIL(qPrintable("unknown record " + record));
}

// Expected notification bytes for a text: the characters up to the C string's zero byte, with no
// terminator.
QByteArray latin1(const char* text)
{
    return QByteArray(text);
}

// A whole unit state: every section holds values that differ from the store's
// defaults; words that must not be read hold other values.
QByteArray deviceInitBody()
{
    // Offsets are bytes from the start of the record, and words are written least significant byte
    // first, so "04000000" reads as 4.
    RecordBytes b(1676);
    // Preset header and access.
    b.text(0, "Live Show").hex(16, "04000000");
    // Passwords are 16-byte fields at 20 and 36; the three rights words follow at 52, 56 and 60.
    b.text(20, "adm1n").text(36, "dev").hex(52, "11000000").hex(56, "22000000").hex(60, "33000000");
    b.hex(64, "77777777"); // reserved
    // Modes.
    b.hex(68, "0a000000").hex(72, "0b000000").hex(76, "01000000");
    // The word at 80 is skipped; the user, admin and developer passwords start 20 bytes apart.
    b.hex(80, "0c000000").text(84, "u").text(104, "a").text(124, "d");
    // Network: addresses set manually.
    b.hex(140, "00000000").hex(144, "0d0d0d0d").text(148, "192.168.1.20").text(164, "255.255.0.0");
    // Text at 180 lies after the subnet mask and must not show up in any key.
    b.text(180, "not read");
    // DSP block at 228.
    b.hex(228, "01000000").hex(232, "02000000");
    // Analog and AES channel entries are 24 bytes each (level, mute, 16-byte name), starting with
    // Analog1 channel 1 at 236; the 16-character name fills its field completely, and the test
    // expects it to stop before the Aes1 level at 380.
    b.hex(356, "000048c1").hex(360, "01000000").text(364, "ABCDEFGHIJKLMNOP"); // mixer input 5
    b.hex(380, "3333333f");                                                    // mixer input 6 level
    // Input entries are 28 bytes with a link word after the mute; only input 1's link word feeds
    // InputLink, so input 2's value of 7 must not be read.
    b.hex(428, "000040c0").hex(432, "01000000").hex(436, "01000000").text(440, "In One");
    b.hex(464, "07000000"); // link word of input 2
    // Output entries are 32 bytes: level, mute, phase, link and name; output 2's link word of 9 is
    // not read.
    b.hex(1012, "0000c0c0").hex(1016, "01000000").hex(1020, "01000000").hex(1024, "01000000");
    b.text(1028, "Out L");
    b.hex(1052, "01000000").hex(1056, "09000000"); // output 2 phase and link word
    // EQ band fields sit in the order isSumEnable, filterType, frequency, dBgain, qFactor,
    // although deviceInitOrder expects them to be notified with filterType first and isSumEnable
    // last.
    b.hex(744, "01000000")
        .hex(748, "02000000")
        .hex(752, "d2040000")
        .hex(756, "000090c0")
        .hex(760, "00000040");
    b.hex(1264, "803e0000"); // output EQ 1 band 9 frequency
    b.hex(884, "02000000").hex(888, "0000c03f");
    b.hex(1484, "01000000").hex(1488, "00005040");
    b.hex(1516, "00002041").hex(1520, "14000000").hex(1524, "1e000000").hex(1528, "28000000");
    b.hex(1532, "00008040").hex(1536, "00002040");
    b.hex(956, "00004041").hex(960, "64000000");
    b.hex(988, "01000000").hex(992, "03000000").hex(996, "20030000");
    b.hex(1540, "00004842")
        .hex(1544, "00000041")
        .hex(1548, "00009643")
        .hex(1552, "0000f441")
        .hex(1556, "c8000000");
    // All-ones bytes are expected as the signed value -1, which shows the release time is read as
    // a signed integer.
    b.hex(1576, "ffffffff");
    // System configuration at 1580.
    b.hex(1580, "01000000").hex(1584, "01000000").hex(1588, "01000000");
    // The fourth and fifth configuration words are skipped; PowerOnPreset comes from the word at
    // 1600.
    b.hex(1592, "efbeadde").hex(1596, "efbeadde");
    b.hex(1600, "07000000").hex(1604, "0a000000").hex(1608, "01000000");
    // The word at 1624 follows AdminAccessRights and is not expected anywhere.
    b.hex(1612, "00010000").hex(1616, "00020000").hex(1620, "feffffff").hex(1624, "55000000");
    // Versions at 1628.
    b.text(1628, "garbage garbage!").text(1644, "1.4.2").text(1660, "2.0.1");
    // The unit ID runs to its zero byte.
    b.append(QByteArray("ZOR-ID-0042\0tail", 16));
    return b.bytes();
}

} // namespace

// Each test builds its own store, updater and notifier, so no value or notification carries over
// from one row to the next.
class TestIncomingDataUpdater : public QObject
{
    Q_OBJECT
private slots:
    void deviceInit_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QByteArray>("notified");
        // Rows are named after their key, so a failing row points straight at the subject that
        // decoded wrongly.
        const auto row = [](const char* key, const QVariant& value, const QByteArray& bytes) {
            QTest::newRow(key) << QString::fromLatin1(key) << value << bytes;
        };
        const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
        // Preset header and access.
        row("CurrentPresetIndex", 4, hex("04000000"));
        row("CurrentPresetName", "Live Show", latin1("Live Show"));
        row("Preset5Name", "Live Show", latin1("Live Show"));
        row("PresetLockedAcessRights", 0x11u, hex("11000000"));
        row("PresetUserAccessRights", 0x22u, hex("22000000"));
        row("PresetAdminAccessRights", 0x33u, hex("33000000"));
        row("PresetAdminPassword", "adm1n", latin1("adm1n"));
        row("PresetDeveloperPassword", "dev", latin1("dev"));
        // Modes.
        row("CurrentModeTypeSubject", 1, hex("01000000"));
        row("UserModePassword", "u", latin1("u"));
        row("AdminModePassword", "a", latin1("a"));
        row("DeveloperModePassword", "d", latin1("d"));
        // Network: texts built here go out as UTF-8.
        row("NetworkConfigure IsManually", 1u, hex("01000000"));
        row("NetworkConfigure IPAddress", "192.168.1.20", latin1("192.168.1.20"));
        row("NetworkConfigure SubnetMask", "255.255.0.0", latin1("255.255.0.0"));
        // DSP block.
        row("OperatingMode", 1u, hex("01000000"));
        row("AESToAnalog", 2u, hex("02000000"));
        row("Analog1LevelControl1", 0.0f, hex("00000000"));
        // An untouched zero-filled name field gives an empty text and a notification carrying no
        // bytes.
        row("Analog1Channel1Name", "", QByteArray());
        row("Analog2LevelControl2", -12.5f, hex("000048c1"));
        row("Analog2Mute2", 1u, hex("01000000"));
        row("Analog2Channel2Name", "ABCDEFGHIJKLMNOP", latin1("ABCDEFGHIJKLMNOP"));
        row("Aes1LevelControl2", 0.7f, hex("3333333f"));
        row("Input1LevelControl", -3.0f, hex("000040c0"));
        row("Input1Mute", 1u, hex("01000000"));
        row("Input1Name", "In One", latin1("In One"));
        // InputLink comes from input 1's link word alone.
        row("InputLink", 1u, hex("01000000"));
        row("Output1LevelControl", -6.0f, hex("0000c0c0"));
        row("Output1Mute", 1u, hex("01000000"));
        row("Output1PhaseToggle", 1u, hex("01000000"));
        row("Output1Name", "Out L", latin1("Out L"));
        row("OutputLink", 1u, hex("01000000"));
        row("Output2PhaseToggle", 1u, hex("01000000"));
        row("InputEQ2Edit3isSumEnable", 1u, hex("01000000"));
        // EQ filter types are plain int, unlike the unsigned DSP flags around them.
        row("InputEQ2Edit3filterType", 2, hex("02000000"));
        row("InputEQ2Edit3frequency", 1234, hex("d2040000"));
        row("InputEQ2Edit3dBgain", -4.5f, hex("000090c0"));
        row("InputEQ2Edit3qFactor", 2.0f, hex("00000040"));
        row("InputEQ1Edit0frequency", 0, hex("00000000"));
        row("OutputEQ1Edit9frequency", 16000, hex("803e0000"));
        row("InputEQ1DelayType", 2, hex("02000000"));
        row("InputEQ1Delay", 1.5f, hex("0000c03f"));
        row("OutputEQ2DelayType", 1, hex("01000000"));
        row("OutputEQ2Delay", 3.25f, hex("00005040"));
        row("Output2CompressorTreshold", 10.0f, hex("00002041"));
        row("Output2CompressorAttackTime", 20, hex("14000000"));
        row("Output2CompressorHoldTime", 30, hex("1e000000"));
        row("Output2CompressorReleaseTime", 40, hex("28000000"));
        row("Output2CompressorRatio", 4.0f, hex("00008040"));
        row("Output2CompressordBgain", 2.5f, hex("00002040"));
        row("Input2RMSLimiterLevelControl", 12.0f, hex("00004041"));
        row("Input2RMSLimiterReleaseTime", 100, hex("64000000"));
        row("XOverEdit2isSumEnable", 1u, hex("01000000"));
        row("XOverEdit2filterType", 3, hex("03000000"));
        row("XOverEdit2frequency", 800, hex("20030000"));
        row("Output1LimiterVpkControl", 50.0f, hex("00004842"));
        row("Output1LimiterOhm", 8.0f, hex("00000041"));
        row("Output1LimiterWatt", 300.0f, hex("00009643"));
        row("Output1LimiterdBu", 30.5f, hex("0000f441"));
        row("Output1LimiterReleaseTime", 200, hex("c8000000"));
        // The all-ones bytes at 1576 give -1, not a large unsigned value.
        row("Output2LimiterReleaseTime", -1, hex("ffffffff"));
        // System configuration.
        row("DisplayMode", 1u, hex("01000000"));
        row("LockUnit", 1u, hex("01000000"));
        row("IsPowerOff", 1u, hex("01000000"));
        row("PowerOnPreset", 7u, hex("07000000"));
        row("ReadOnlyPresetRange", 10u, hex("0a000000"));
        row("AutoPowerDown", 1u, hex("01000000"));
        row("LockedAcessRights", 0x100u, hex("00010000"));
        row("UserAccessRights", 0x200u, hex("00020000"));
        row("AdminAccessRights", 0xFFFFFFFEu, hex("feffffff"));
        // Versions and unit ID.
        row("MCUFirmwareVersion", "1.4.2", latin1("1.4.2"));
        row("DSPFirmwareVersion", "2.0.1", latin1("2.0.1"));
        // FirmwareVersion is expected to repeat the MCU version, not the DSP version.
        row("FirmwareVersion", "1.4.2", latin1("1.4.2"));
        // The appended bytes hold "ZOR-ID-0042", a zero byte, then "tail"; the expected ID stops
        // at the zero byte.
        row("DeviceID", "ZOR-ID-0042", latin1("ZOR-ID-0042"));
    }
    void deviceInit()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        QFETCH(QByteArray, notified);
        const QByteArray body = deviceInitBody();

        // The user interface's instance: store and one notification per key.
        SubjectStore uiStore;
        RecordingNotifier notifier;
        IncomingDataUpdater ui(&uiStore);
        ui.setNotifier(&notifier);
        apply(ui, "SynDeviceInit", body);
        const QVariant actual = subjectValue(uiStore.subject(key));
        // The type is compared first so that, for example, an int stored where an unsigned is
        // expected fails even if the values would compare equal.
        QCOMPARE(actual.userType(), expected.userType());
        QCOMPARE(actual, expected);
        // Exactly one notification per key; a repeated write of the same key would fail here.
        QCOMPARE(notifier.count(key), 1);
        QCOMPARE(notifier.bytesOf(key).toHex(), notified.toHex());

        // A unit's instance has no notifier and fills its store the same way.
        SubjectStore unitStore(QStringLiteral("00:11:22:33:44:55"));
        IncomingDataUpdater unit(&unitStore);
        apply(unit, "SynDeviceInit", body);
        // Without setNotifier the updater must still write every value; only the notifications are
        // absent.
        QCOMPARE(subjectValue(unitStore.subject(key)), expected);
    }

    // Each written key is notified once; nothing else is.
    void deviceInitNotifiesEachKeyOnce()
    {
        SubjectStore store;
        RecordingNotifier notifier;
        IncomingDataUpdater updater(&store);
        updater.setNotifier(&notifier);
        apply(updater, "SynDeviceInit", deviceInitBody());
        // 3 header, 5 access, 4 modes, 3 network, 300 DSP, 9 configuration, 3 versions, unit ID.
        QCOMPARE(notifier.keys.size(), 328);
        // The set of keys has the same size as the list, which proves no key was notified twice.
        QCOMPARE(QSet<QString>(notifier.keys.begin(), notifier.keys.end()).size(), 328);
        // Every notified key must also exist in the store, so no notification names a subject that
        // was never written.
        for (const QString& key : notifier.keys)
            QVERIFY2(store.subject(key), qPrintable(key));
        // These keys exist for other records or for fields the init record skips, and the init
        // record must not report them.
        for (const char* unread :
             {"Input2Link", "Output2Link", "InputEQ1Edit0isBandwidth", "InputEQ1Edit0qValueMin",
              "InputEQ1EditingIndex", "XOverEdit0bandpassType", "Input1RMSLimiterLevel",
              "Output1LimiterLevel", "NetworkConfigure IsSendToDevice", "Input1Level"})
            QVERIFY2(!notifier.keys.contains(QLatin1String(unread)), unread);
    }

    void deviceInitOrder_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("key");
        // Positions are indexes into the notification list; together they pin the order of
        // sections and the field order inside groups such as EQ bands, crossovers and limiters.
        const struct
        {
            int position;
            const char* key;
        } rows[] = {
            {0, "CurrentPresetIndex"},
            {1, "CurrentPresetName"},
            {2, "Preset5Name"},
            {3, "PresetLockedAcessRights"},
            {7, "PresetDeveloperPassword"},
            {8, "UserModePassword"},
            {11, "CurrentModeTypeSubject"},
            {12, "NetworkConfigure IsManually"},
            {14, "NetworkConfigure SubnetMask"},
            {15, "OperatingMode"},
            {16, "AESToAnalog"},
            {17, "Analog1LevelControl1"},
            {18, "Analog1Mute1"},
            {19, "Analog1Channel1Name"},
            {20, "Analog2LevelControl1"},
            {29, "Analog1LevelControl2"},
            {40, "Aes2Channel2Name"},
            {41, "Input1LevelControl"},
            {43, "Input1Name"},
            {44, "InputLink"},
            {45, "Input2LevelControl"},
            {47, "Input2Name"},
            {48, "Output1LevelControl"},
            {50, "Output1PhaseToggle"},
            {51, "Output1Name"},
            {52, "OutputLink"},
            {56, "Output2Name"},
            {57, "InputEQ1Edit0filterType"},
            {58, "InputEQ1Edit0frequency"},
            {59, "InputEQ1Edit0dBgain"},
            {60, "InputEQ1Edit0qFactor"},
            {61, "InputEQ1Edit0isSumEnable"},
            {107, "InputEQ2Edit0filterType"},
            {157, "InputEQ1DelayType"},
            {158, "InputEQ1Delay"},
            {160, "InputEQ2Delay"},
            {161, "Input1CompressorTreshold"},
            {166, "Input1CompressordBgain"},
            {172, "Input2CompressordBgain"},
            {173, "Input1RMSLimiterLevelControl"},
            {176, "Input2RMSLimiterReleaseTime"},
            {177, "XOverEdit0frequency"},
            {178, "XOverEdit0filterType"},
            {179, "XOverEdit0isSumEnable"},
            {188, "XOverEdit3isSumEnable"},
            {189, "OutputEQ1Edit0filterType"},
            {288, "OutputEQ2Edit9isSumEnable"},
            {289, "OutputEQ1DelayType"},
            {292, "OutputEQ2Delay"},
            {293, "Output1CompressorTreshold"},
            {304, "Output2CompressordBgain"},
            {305, "Output1LimiterOhm"},
            {306, "Output1LimiterdBu"},
            {307, "Output1LimiterWatt"},
            {308, "Output1LimiterVpkControl"},
            {309, "Output1LimiterReleaseTime"},
            {314, "Output2LimiterReleaseTime"},
            {315, "DisplayMode"},
            {323, "AdminAccessRights"},
            {324, "MCUFirmwareVersion"},
            {325, "DSPFirmwareVersion"},
            {326, "FirmwareVersion"},
            {327, "DeviceID"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.key) << r.position << QString::fromLatin1(r.key);
    }
    void deviceInitOrder()
    {
        QFETCH(int, position);
        QFETCH(QString, key);
        SubjectStore store;
        RecordingNotifier notifier;
        IncomingDataUpdater updater(&store);
        updater.setNotifier(&notifier);
        apply(updater, "SynDeviceInit", deviceInitBody());
        // QStringList::value returns an empty string past the end, so a list that is too short
        // fails the comparison instead of crashing.
        QCOMPARE(notifier.keys.value(position), key);
    }

    // Complete and short records. A short one reads as zero-filled, replaces the
    // stale values and logs which record was short.
    void records_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("debugLine");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stale");
        QTest::addColumn<QVariant>("expected");
        struct Expect
        {
            const char* key;
            QVariant stale;
            QVariant expected;
        };
        // Expands one record body into one row per expected key, named "name: key", so every key
        // is checked against the same body.
        const auto rows = [](const char* name, const char* record, const QByteArray& body,
                             const char* debugLine, std::initializer_list<Expect> expects) {
            for (const Expect& e : expects)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), QLatin1String(e.key))))
                    << QString::fromLatin1(record) << body << QString::fromLatin1(debugLine)
                    << QString::fromLatin1(e.key) << e.stale << e.expected;
        };

        // The first 16 bytes of the versions record are not expected anywhere; the MCU version is
        // at 16 and the DSP version at 32.
        rows("versions", "DeviceVersions",
             RecordBytes(48)
                 .text(0, "XXXXXXXXXXXXXXXX")
                 .text(16, "1.4.2")
                 .text(32, "ABCDEFGHIJKLMNOP")
                 .bytes(),
             "",
             {{"MCUFirmwareVersion", "old", "1.4.2"},
              {"FirmwareVersion", "old", "1.4.2"},
              {"DSPFirmwareVersion", "old", "ABCDEFGHIJKLMNOP"}});
        // With 20 of 48 bytes, the MCU field has only its four characters "1.23" and no zero byte,
        // and is still expected whole; the missing DSP field reads as empty.
        rows("short versions", "DeviceVersions",
             RecordBytes(20).text(0, "XXXXXXXXXXXXXXXX").text(16, "1.23").bytes(),
             "DeviceVersions has 20 of 48 bytes",
             {{"MCUFirmwareVersion", "old", "1.23"},
              {"FirmwareVersion", "old", "1.23"},
              {"DSPFirmwareVersion", "old", ""}});

        // As in the init body, the third word is the mode type, and the words at 12 and 32 are
        // skipped.
        rows("modes", "DeviceModes",
             RecordBytes(72)
                 .hex(0, "05000000")
                 .hex(4, "06000000")
                 .hex(8, "01000000")
                 .hex(12, "41414141")
                 .text(16, "usr")
                 .hex(32, "42424242")
                 .text(36, "adm")
                 .text(56, "dev")
                 .bytes(),
             "",
             {{"CurrentModeTypeSubject", 2, 1},
              {"UserModePassword", "old", "usr"},
              {"AdminModePassword", "old", "adm"},
              {"DeveloperModePassword", "old", "dev"}});
        // The missing first words read as zero, so the stale mode type 2 becomes 0.
        rows("short modes", "DeviceModes", RecordBytes(20).text(16, "abcd").bytes(),
             "DeviceModes has 20 of 72 bytes",
             {{"CurrentModeTypeSubject", 2, 0},
              {"UserModePassword", "old", "abcd"},
              {"AdminModePassword", "old", ""}});

        {
            RecordBytes config(48);
            // Words 3, 4 and 11 (aa, bb, cc) must be skipped: PowerOnPreset expects 5 from word 5,
            // not a value from word 3.
            const char* words[12] = {"01000000", "02000000", "03000000", "aa000000", "bb000000", "05000000",
                                     "06000000", "07000000", "08000000", "09000000", "0a000000", "cc000000"};
            for (int i = 0; i < 12; ++i)
                config.hex(4 * i, words[i]);
            rows("system configuration", "DeviceSystemConfig", config.bytes(), "",
                 {{"DisplayMode", 0u, 1u},
                  {"LockUnit", 0u, 2u},
                  {"IsPowerOff", 0u, 3u},
                  {"PowerOnPreset", 0u, 5u},
                  {"ReadOnlyPresetRange", 0u, 6u},
                  {"AutoPowerDown", 0u, 7u},
                  {"LockedAcessRights", 0u, 8u},
                  {"UserAccessRights", 0u, 9u},
                  {"AdminAccessRights", 0u, 10u}});
        }
        // Only the first three words are present; PowerOnPreset and AdminAccessRights drop from
        // their stale values to 0.
        rows("short system configuration", "DeviceSystemConfig",
             RecordBytes(12).hex(0, "01000000").hex(4, "01000000").hex(8, "01000000").bytes(),
             "DeviceSystemConfig has 12 of 48 bytes",
             {{"IsPowerOff", 0u, 1u}, {"PowerOnPreset", 4u, 0u}, {"AdminAccessRights", 5u, 0u}});

        // The third word has only two of its four bytes, so Analog1LevelControl1 reads zero
        // padding and becomes 0.0.
        rows("short DSP block", "DspParameters",
             RecordBytes(10).hex(0, "01000000").hex(4, "01000000").hex(8, "0000").bytes(),
             "DspParameters has 10 of 1352 bytes",
             {{"OperatingMode", 0u, 1u},
              {"AESToAnalog", 0u, 1u},
              {"Analog1LevelControl1", 5.0f, 0.0f},
              {"Output2LimiterReleaseTime", 7, 0},
              {"Output2Name", "old", ""}});

        // The logged name is MeterLevels although the record is applied as GainLevels; the first
        // two words fill both channels of Analog1 and Analog2.
        rows("short meters", "GainLevels", RecordBytes(8).hex(0, "000080c2").hex(4, "000038c2").bytes(),
             "MeterLevels has 8 of 48 bytes",
             {{"Analog1Level2", 0.0f, -64.0f},
              {"Analog2Level1", 0.0f, -46.0f},
              {"Output2LimiterLevel", -3.0f, 0.0f}});

        // The log pattern leaves out the record name and is matched anywhere in the message.
        rows("short preset names", "PresetNames", RecordBytes(20).text(0, "First").text(16, "Sec").bytes(),
             "has 20 of 1600 bytes",
             {{"Preset1Name", "old", "First"}, {"Preset2Name", "old", "Sec"}, {"Preset100Name", "old", ""}});

        // In the recall reply the name sits at 4 and the index at 20, so index 3 names Preset4Name
        // and the admin password starts at 24.
        rows("short recall reply", "RecallPreset",
             RecordBytes(30).hex(0, "0a100090").text(4, "Rec").hex(20, "03000000").text(24, "ab").bytes(),
             "DevicePresetAttributes has 30 of 1428 bytes",
             {{"CurrentPresetIndex", 0, 3},
              {"Preset4Name", "old", "Rec"},
              {"PresetAdminPassword", "old", "ab"},
              {"PresetLockedAcessRights", 255u, 0u},
              {"OperatingMode", 1u, 0u}});

        // 240 bytes reach 12 bytes into the DSP block: the float at 236 is Analog1 channel 1's
        // level, while everything after it, from its mute onward, reads as zero.
        rows("short whole state", "SynDeviceInit",
             RecordBytes(240)
                 .text(0, "P")
                 .hex(16, "02000000")
                 .hex(76, "01000000")
                 .hex(228, "01000000")
                 .hex(232, "01000000")
                 .hex(236, "0000c0c0")
                 .bytes(),
             "DeviceInitData has 240 of 1676 bytes",
             {{"CurrentPresetIndex", 0, 2},
              {"Preset3Name", "old", "P"},
              {"CurrentModeTypeSubject", 2, 1},
              {"OperatingMode", 0u, 1u},
              {"Analog1LevelControl1", 0.0f, -6.0f},
              {"Analog1Mute1", 1u, 0u},
              {"DisplayMode", 1u, 0u},
              {"FirmwareVersion", "9.9", ""},
              {"DeviceID", "x", ""}});
        // With no data every field reads as zero, and a zero network word means manual, so
        // IsManually becomes 1 even from an empty record.
        rows("empty whole state", "SynDeviceInit", QByteArray(), "DeviceInitData has 0 of 1676 bytes",
             {{"CurrentPresetName", "old", ""},
              {"Preset1Name", "old", ""},
              {"NetworkConfigure IsManually", 0u, 1u},
              {"DeviceID", "x", ""}});
    }
    void records()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, body);
        QFETCH(QString, debugLine);
        QFETCH(QString, key);
        QFETCH(QVariant, stale);
        QFETCH(QVariant, expected);
        SubjectStore store;
        // The seed is read back first, so a row cannot pass just because the store already held
        // the expected value.
        setValue(store, key, stale);
        QCOMPARE(subjectValue(store.subject(key)), stale);
        IncomingDataUpdater updater(&store);
        // Full records log nothing, so only short ones register the expected debug line; the line
        // is escaped so that its text is matched literally.
        if (!debugLine.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(debugLine)));
        apply(updater, record, body);
        const QVariant actual = subjectValue(store.subject(key));
        QCOMPARE(actual.userType(), expected.userType());
        QCOMPARE(actual, expected);
    }

    // The meters land in both kinds of store and are never notified.
    void gainLevels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<float>("expected");
        const struct
        {
            const char* key;
            float value;
        } rows[] = {
            {"Analog1Level1", -64.0f},       {"Analog1Level2", -64.0f},       {"Analog2Level1", -46.0f},
            {"Analog2Level2", -46.0f},       {"Aes1Level1", -80.0f},          {"Aes1Level2", -80.0f},
            {"Aes2Level1", -40.0f},          {"Aes2Level2", -40.0f},          {"Input1Level", -12.5f},
            {"Input2Level", -3.0f},          {"Output1Level", -6.0f},         {"Output2Level", -4.5f},
            {"Input1RMSLimiterLevel", 2.0f}, {"Input2RMSLimiterLevel", 1.5f}, {"Output1LimiterLevel", 3.25f},
            {"Output2LimiterLevel", 0.25f},
        };
        for (const auto& r : rows)
            QTest::newRow(r.key) << QString::fromLatin1(r.key) << r.value;
    }
    void gainLevels()
    {
        QFETCH(QString, key);
        QFETCH(float, expected);
        // Twelve floats: words 0 to 3 feed both channels of Analog1, Analog2, Aes1 and Aes2, words
        // 4 to 7 the input and output levels, and words 8 to 11 the limiter levels.
        const QByteArray body = QByteArray::fromHex("000080c2 000038c2 0000a0c2 000020c2 000048c1 000040c0"
                                                    "0000c0c0 000090c0 00000040 0000c03f 00005040 0000803e");
        SubjectStore store;
        RecordingNotifier notifier;
        IncomingDataUpdater updater(&store);
        updater.setNotifier(&notifier);
        apply(updater, "GainLevels", body);
        QCOMPARE(subjectValue(store.subject(key)), QVariant(expected));
        // A notifier is attached, yet meter levels must produce no notification at all.
        QVERIFY2(notifier.keys.isEmpty(), qPrintable(notifier.keys.join(", ")));
    }

    void presetNames()
    {
        RecordBytes body(1600);
        // Slot 50 at 16 * 49 fills all 16 bytes, and slot 51 starts right after it, so its name
        // must stay "After" and not run into the next field.
        body.text(0, "First").text(16 * 49, "ABCDEFGHIJKLMNOP").text(16 * 50, "After").text(16 * 99, "Last");
        SubjectStore store;
        RecordingNotifier notifier;
        IncomingDataUpdater updater(&store);
        updater.setNotifier(&notifier);
        apply(updater, "PresetNames", body.bytes());

        // One notification per slot, in slot order from Preset1Name to Preset100Name.
        QCOMPARE(notifier.keys.size(), 100);
        for (int n = 1; n <= 100; ++n)
            QCOMPARE(notifier.keys.at(n - 1), QStringLiteral("Preset%1Name").arg(n));
        QCOMPARE(store.stringValue("Preset1Name"), QStringLiteral("First"));
        QCOMPARE(store.stringValue("Preset50Name"), QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(notifier.bytesOf("Preset50Name"), QByteArray("ABCDEFGHIJKLMNOP"));
        QCOMPARE(store.stringValue("Preset51Name"), QStringLiteral("After"));
        QCOMPARE(store.stringValue("Preset100Name"), QStringLiteral("Last"));
        // An empty slot: an empty text and a notification of no bytes.
        QCOMPARE(store.stringValue("Preset2Name"), QString());
        QCOMPARE(notifier.bytesOf("Preset2Name"), QByteArray());
    }

    // The preset header names the preset's slot; a header whose index lies outside
    // 0..99 names none and is ignored whole.
    void presetHeader_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<QString>("slotKey");
        // The slot is the index plus one: 0 names Preset1Name and 99 names Preset100Name.
        QTest::newRow("4") << QByteArray::fromHex("04000000") << 4 << "Preset5Name";
        QTest::newRow("0") << QByteArray::fromHex("00000000") << 0 << "Preset1Name";
        QTest::newRow("99") << QByteArray::fromHex("63000000") << 99 << "Preset100Name";
        // 100, -1 and a word with only the top bit set all fall outside 0..99, so the stored index
        // stays at the earlier 7.
        QTest::newRow("100") << QByteArray::fromHex("64000000") << 7 << "";
        QTest::newRow("-1") << QByteArray::fromHex("ffffffff") << 7 << "";
        QTest::newRow("large") << QByteArray::fromHex("00000080") << 7 << "";
    }
    void presetHeader()
    {
        QFETCH(QByteArray, index);
        QFETCH(int, expectedIndex);
        QFETCH(QString, slotKey);
        // A full 1428-byte recall reply whose index word is replaced per row; the rest past the
        // name is zero.
        const QByteArray body = RecordBytes(1428).hex(0, "0a100090").text(4, "Show").raw(20, index).bytes();
        SubjectStore store;
        // An earlier header, so that an ignored one visibly changes nothing.
        store.setIntValue("CurrentPresetIndex", 7);
        store.setStringValue("CurrentPresetName", QStringLiteral("Before"));
        RecordingNotifier notifier;
        IncomingDataUpdater updater(&store);
        updater.setNotifier(&notifier);
        // An empty slot key marks a row whose header must be rejected, and only those rows expect
        // the out-of-range debug line.
        const bool ignored = slotKey.isEmpty();
        if (ignored)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("out of range, header ignored"));
        apply(updater, "RecallPreset", body);

        QCOMPARE(store.intValue("CurrentPresetIndex"), expectedIndex);
        QCOMPARE(store.stringValue("CurrentPresetName"),
                 ignored ? QStringLiteral("Before") : QStringLiteral("Show"));
        for (int n = 1; n <= 100; ++n) {
            const QString key = QStringLiteral("Preset%1Name").arg(n);
            // Every slot the header does not name is expected to read "Empty", so a valid header
            // writes exactly one slot.
            QCOMPARE(store.stringValue(key),
                     key == slotKey ? QStringLiteral("Show") : QStringLiteral("Empty"));
        }
        if (ignored) {
            // A rejected header still lets access and DSP data through: their notifications start
            // with PresetLockedAcessRights.
            QCOMPARE(notifier.count("CurrentPresetIndex"), 0);
            QCOMPARE(notifier.count("CurrentPresetName"), 0);
            QCOMPARE(notifier.keys.value(0), QStringLiteral("PresetLockedAcessRights"));
        } else {
            // A valid header is notified as index, then name, then the named slot, before anything
            // else.
            QCOMPARE(notifier.keys.mid(0, 3),
                     QStringList({"CurrentPresetIndex", "CurrentPresetName", slotKey}));
            QCOMPARE(notifier.count(slotKey), 1);
        }
        // Header, access and DSP block; nothing else.
        QCOMPARE(notifier.keys.size(), (ignored ? 0 : 3) + 5 + 300);
    }

    // The network word decides the manual flag; the addresses are Latin-1 in the
    // record and reach the notifier as UTF-8.
    void network_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<uint>("isManually");
        QTest::addColumn<QString>("expectedAddress");
        QTest::addColumn<QByteArray>("notifiedAddress");
        // Word 0 gives IsManually 1 and word 1 gives 0, so the flag is set only when the word is
        // zero.
        QTest::newRow("manual") << QByteArray::fromHex("00000000") << QByteArray("10.0.0.7") << 1u
                                << "10.0.0.7" << QByteArray("10.0.0.7");
        QTest::newRow("automatic") << QByteArray::fromHex("01000000") << QByteArray("10.0.0.7") << 0u
                                   << "10.0.0.7" << QByteArray("10.0.0.7");
        // A word with only the top bit set is nonzero and counts as automatic; an empty address is
        // notified with no bytes rather than missing.
        QTest::newRow("high bit only")
            << QByteArray::fromHex("00000080") << QByteArray() << 0u << "" << QByteArray();
        // Byte 0xe9 is read as Latin-1 é and notified as its two UTF-8 bytes c3 a9.
        QTest::newRow("Latin-1 byte")
            << QByteArray::fromHex("00000000") << QByteArray("10.0.0.\xe9") << 1u
            << QStringLiteral("10.0.0.\u00e9") << QByteArray::fromHex("31302e302e302ec3a9");
        QTest::newRow("16 bytes") << QByteArray::fromHex("00000000") << QByteArray("123.123.123.1234") << 1u
                                  << "123.123.123.1234" << QByteArray("123.123.123.1234");
    }
    void network()
    {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, address);
        QFETCH(uint, isManually);
        QFETCH(QString, expectedAddress);
        QFETCH(QByteArray, notifiedAddress);
        // The subnet mask field follows the address directly.
        const QByteArray body =
            RecordBytes(1676).raw(140, word).raw(148, address).text(164, "255.255.255.0").bytes();
        SubjectStore store;
        RecordingNotifier notifier;
        IncomingDataUpdater updater(&store);
        updater.setNotifier(&notifier);
        apply(updater, "SynDeviceInit", body);
        QCOMPARE(store.uIntValue("NetworkConfigure IsManually"), isManually);
        QCOMPARE(store.stringValue("NetworkConfigure IPAddress"), expectedAddress);
        QCOMPARE(notifier.bytesOf("NetworkConfigure IPAddress").toHex(), notifiedAddress.toHex());
        QCOMPARE(store.stringValue("NetworkConfigure SubnetMask"), QStringLiteral("255.255.255.0"));
    }

    // A notified value equal to the stored one is still notified.
    void unchangedValueIsNotified()
    {
        SubjectStore store;
        RecordingNotifier notifier;
        IncomingDataUpdater updater(&store);
        updater.setNotifier(&notifier);
        // Only the MCU field is set; the same body is applied twice to show that an unchanged
        // value is still reported.
        const QByteArray body = RecordBytes(48).text(16, "1.0").bytes();
        apply(updater, "DeviceVersions", body);
        apply(updater, "DeviceVersions", body);
        // Two notifications: the updater does not compare against what the store already holds
        // before it notifies.
        QCOMPARE(notifier.count("MCUFirmwareVersion"), 2);
    }
};

ZOR_TEST_MAIN(TestIncomingDataUpdater)
#include "tst_incomingdataupdater.moc"
