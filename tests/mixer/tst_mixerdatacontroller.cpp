/*
 * Drives MixerDataController::handleValueChanged directly with a key, a type code and raw bytes.
 * It checks, through the recording listeners, which listener operations follow, in what order and
 * with what arguments, and which fields land in the MixerData record. Routed bundles a record, a
 * controller bound to it and listeners attached to that controller; field() reads one named record
 * field as text so data rows can name what to check. Further slots cover declined keys, wrong
 * types, short values, what the message log shows, when rights are recomputed relative to the menu
 * notice, missing EQ tabs, a controller with no listeners, the link and mute setters, and
 * eqTabIndex.
 */
#include "MessageLog.h"
#include "RecordingMixerListeners.h"
#include "TestMain.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"

using zortest::MessageLog;
using zortest::RecordingMixerListeners;

namespace {

// Value type codes of the data path.
constexpr int kInt = 1;
// Type code 4 is never used by these tests.
constexpr int kUInt = 2;
constexpr int kFloat = 3;
constexpr int kText = 5;

// Little-endian bytes written out by hand.
const char* const kFloatMinus6 = "0000c0c0";       // -6.0f
const char* const kFloat3p5 = "00006040";          // 3.5f
const char* const kFloat1p25 = "0000a03f";         // 1.25f
// The kInt constants also serve unsigned keys, since the bytes are the same for either type.
const char* const kInt2 = "02000000";              // 2
const char* const kInt250 = "fa000000";            // 250
const char* const kInt20001 = "214e0000";          // 20001
const char* const kIntMinus3 = "fdffffff";         // -3
const char* const kUInt0 = "00000000";             // 0
const char* const kUInt1 = "01000000";             // 1
// QByteArray::fromHex skips characters that are not hex digits, so the spaces only separate the
// text from its zero terminator.
const char* const kTextMic = "4d6963 00";          // "Mic"
// The DeviceName row expects "Stage", so the routed text must end at the zero byte and drop the
// byte after it.
const char* const kTextStage = "5374616765 00 41"; // "Stage", then a byte past the end

// data is declared before controller, so the controller is built with the address of an already
// constructed record. The listeners are attached in the body, once both exist.
struct Routed
{
    MixerData data;
    MixerDataController controller{&data};
    RecordingMixerListeners listeners;
    Routed() { listeners.attach(controller); }

    // Returns the controller's answer, true when some handler took the key.
    bool route(const QString& key, int type, const QByteArray& bytes)
    {
        return controller.handleValueChanged(key, type, bytes.constData(), bytes.size());
    }
};

// Builds the whole table on each call. An unknown name yields "<no such field>", so a misspelt
// field in a data row fails the comparison instead of matching an empty value. Bool fields print
// as 0 or 1.
QString field(const MixerData& d, const QString& name)
{
    const DeviceSystemConfigData& c = d.deviceSystemConfigData;
    const QHash<QString, QString> fields = {
        {"presetLockedAcessRights", QString::number(c.presetLockedAcessRights)},
        {"presetUserAccessRights", QString::number(c.presetUserAccessRights)},
        {"presetAdminAccessRights", QString::number(c.presetAdminAccessRights)},
        {"presetAdminPassword", c.presetAdminPassword},
        {"presetDeveloperPassword", c.presetDeveloperPassword},
        {"userModePassword", d.userModePassword},
        {"adminModePassword", d.adminModePassword},
        {"developerModePassword", d.developerModePassword},
        {"mode", QString::number(d.accessRightsResolver.mode())},
        {"displayMode", QString::number(c.displayMode)},
        {"lockUnit", QString::number(c.lockUnit)},
        {"powerOnPreset", QString::number(c.powerOnPreset)},
        {"readOnlyPresetRange", QString::number(c.readOnlyPresetRange)},
        {"autoPowerDown", QString::number(c.autoPowerDown)},
        {"lockedAcessRights", QString::number(c.lockedAcessRights)},
        {"userAccessRights", QString::number(c.userAccessRights)},
        {"adminAccessRights", QString::number(c.adminAccessRights)},
        {"isManually", QString::number(c.isManually)},
        {"ipAddress", c.ipAddress},
        {"subnetMask", c.subnetMask},
        {"mcuFirmwareVersion", c.mcuFirmwareVersion},
        {"dspFirmwareVersion", c.dspFirmwareVersion},
        {"firmwareVersion", c.firmwareVersion},
        {"deviceId", c.deviceId},
        {"changePasswordStatus", QString::number(d.changePasswordStatus)},
        {"inputLink", QString::number(d.inputLink)},
        {"outputLink", QString::number(d.outputLink)},
        {"output1Mute", QString::number(d.output1Mute)},
        {"output2Mute", QString::number(d.output2Mute)},
    };
    return fields.value(name, QStringLiteral("<no such field>"));
}

// The key doubles as the row name and the hex is converted when the row is added. An empty
// fieldName means the row checks listener calls only.
void addRow(const QString& key, int type, const char* hex, const QString& calls,
            const QString& fieldName = {}, const QString& fieldValue = {})
{
    QTest::newRow(qPrintable(key)) << key << type << QByteArray::fromHex(hex) << calls << fieldName
                                   << fieldValue;
}

} // namespace

// The mixer data controller: value routing by key, link and mute fan-out.
class TestMixerDataController : public QObject
{
    Q_OBJECT
private slots:
    // Each key reaches one listener operation, with send false, and the fields the
    // routing keeps in the record itself.
    void routesKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");

        // 1 top panel
        addRow("DeviceName", kText, kTextStage, "topPanel.onDeviceNameChanged(Stage)");
        addRow("CurrentPresetIndex", kInt, kInt2, "topPanel.onCurrentPresetIndexChanged(2)");
        addRow("CurrentPresetName", kText, kTextMic, "topPanel.onCurrentPresetNameChanged(Mic)");
        addRow("Temperature", kInt, kIntMinus3, "topPanel.onTemperatureChanged(-3)");
        // The preset rights words are stored in the record with no listener call, so their rows
        // expect an empty call list.
        addRow("PresetLockedAcessRights", kUInt, kInt2, "", "presetLockedAcessRights", "2");
        addRow("PresetUserAccessRights", kUInt, kInt250, "", "presetUserAccessRights", "250");
        addRow("PresetAdminAccessRights", kUInt, kUInt1, "", "presetAdminAccessRights", "1");
        // 2 other
        addRow("PresetAdminPassword", kText, kTextMic, "", "presetAdminPassword", "Mic");
        addRow("PresetDeveloperPassword", kText, kTextMic, "", "presetDeveloperPassword", "Mic");
        addRow("UserModePassword", kText, kTextMic, "", "userModePassword", "Mic");
        // This key writes the same field as UserModePassword, whereas the admin and developer
        // forms of it are declined, as declinesKey_data lists.
        addRow("SetDeviceUserModePassword", kText, kTextStage, "", "userModePassword", "Stage");
        addRow("AdminModePassword", kText, kTextMic, "", "adminModePassword", "Mic");
        addRow("DeveloperModePassword", kText, kTextMic, "", "developerModePassword", "Mic");
        // The mode value goes into the resolver before the menu is told.
        addRow("CurrentModeTypeSubject", kInt, kInt2, "menu.onAccessRightsChanged()", "mode", "2");
        addRow("OperatingMode", kUInt, kUInt0, "topPanel.onOperatingModeChanged(false)");
        // A word of 250 arrives as true and 0 arrives as false for OperatingMode, so these flags
        // test for nonzero.
        addRow("AESToAnalog", kUInt, kInt250, "topPanel.onAESToAnalogChanged(true)");
        // 3 input mixer: the operation is "on" + key + "Changed"; mutes go on as the word
        for (const char* src : {"Analog", "Aes"}) {
            for (const QString& suffix : {QString("1LevelControl1"), QString("1LevelControl2"),
                                          QString("2LevelControl1"), QString("2LevelControl2")}) {
                const QString key = src + suffix;
                addRow(key, kFloat, kFloatMinus6, "input.on" + key + "Changed(-6)");
            }
            for (const QString& suffix :
                 {QString("1Mute1"), QString("1Mute2"), QString("2Mute1"), QString("2Mute2")}) {
                const QString key = src + suffix;
                addRow(key, kUInt, kInt2, "input.on" + key + "Changed(2)");
            }
            for (const QString& suffix : {QString("1Channel1Name"), QString("1Channel2Name"),
                                          QString("2Channel1Name"), QString("2Channel2Name")}) {
                const QString key = src + suffix;
                addRow(key, kText, kTextMic, "input.on" + key + "Changed(Mic)");
            }
        }
        // 4 levels
        for (const char* ch : {"Input1", "Input2", "Output1", "Output2"}) {
            addRow(QString(ch) + "LevelControl", kFloat, kFloatMinus6,
                   QString("levels.on%1LevelControlChanged(-6)").arg(ch));
            addRow(QString(ch) + "Name", kText, kTextMic, QString("levels.on%1NameChanged(Mic)").arg(ch));
        }
        // Unlike the input mixer mutes, the levels mutes arrive as booleans, so a word of 2
        // becomes true.
        addRow("Input1Mute", kUInt, kInt2, "levels.onInput1MuteChanged(true)");
        addRow("Input2Mute", kUInt, kUInt0, "levels.onInput2MuteChanged(false)");
        addRow("Output1PhaseToggle", kUInt, kUInt1, "levels.onOutput1PhaseToggleChanged(true)");
        addRow("Output2PhaseToggle", kUInt, kUInt1, "levels.onOutput2PhaseToggleChanged(true)");
        // 5 output mutes: stored, then levels and the top panel
        addRow("Output1Mute", kUInt, kUInt1,
               "levels.onOutput1MuteChanged(true);topPanel.onOutput1MuteChanged(true)", "output1Mute", "1");
        // A word of 2 is stored as 1, and the levels view hears before the top panel.
        addRow("Output2Mute", kUInt, kInt2,
               "levels.onOutput2MuteChanged(true);topPanel.onOutput2MuteChanged(true)", "output2Mute", "1");
        // 6 limiters
        addRow("Output1LimiterOhm", kFloat, kFloat3p5, "limiter.onOutput1LimiterOhmChanged(3.5)");
        // The key spells "dBu" while the operation is spelt "DBu".
        addRow("Output1LimiterdBu", kFloat, kFloatMinus6, "limiter.onOutput1LimiterDBuChanged(-6)");
        addRow("Output1LimiterReleaseTime", kInt, kInt250, "limiter.onOutput1LimiterReleaseTimeChanged(250)");
        addRow("Output2LimiterOhm", kFloat, kFloat1p25, "limiter.onOutput2LimiterOhmChanged(1.25)");
        addRow("Output2LimiterdBu", kFloat, kFloat3p5, "limiter.onOutput2LimiterDBuChanged(3.5)");
        addRow("Output2LimiterReleaseTime", kInt, kInt2, "limiter.onOutput2LimiterReleaseTimeChanged(2)");
        // 7 compressors: "Treshold" and "dBgain" keys
        for (const char* ch : {"Input1", "Input2", "Output1", "Output2"}) {
            const QString c = QString(ch) + "Compressor";
            addRow(c + "Treshold", kFloat, kFloatMinus6,
                   QString("compressor.on%1ThresholdChanged(-6)").arg(c));
            addRow(c + "AttackTime", kInt, kInt250, QString("compressor.on%1AttackTimeChanged(250)").arg(c));
            addRow(c + "HoldTime", kInt, kInt2, QString("compressor.on%1HoldTimeChanged(2)").arg(c));
            addRow(c + "ReleaseTime", kInt, kInt20001,
                   QString("compressor.on%1ReleaseTimeChanged(20001)").arg(c));
            addRow(c + "Ratio", kFloat, kFloat3p5, QString("compressor.on%1RatioChanged(3.5)").arg(c));
            addRow(c + "dBgain", kFloat, kFloat1p25, QString("compressor.on%1DBgainChanged(1.25)").arg(c));
        }
        addRow("Input1RMSLimiterLevelControl", kFloat, kFloatMinus6,
               "compressor.onInput1RMSLimiterLevelControlChanged(-6)");
        addRow("Input1RMSLimiterReleaseTime", kInt, kInt250,
               "compressor.onInput1RMSLimiterReleaseTimeChanged(250)");
        addRow("Input2RMSLimiterLevelControl", kFloat, kFloat3p5,
               "compressor.onInput2RMSLimiterLevelControlChanged(3.5)");
        addRow("Input2RMSLimiterReleaseTime", kInt, kInt2,
               "compressor.onInput2RMSLimiterReleaseTimeChanged(2)");
        // 8 EQ: tab by name, band and field from the key
        addRow("InputEQ1Edit0frequency", kInt, kInt20001, "eq0.setFrequency(0,20001,false)");
        addRow("InputEQ2Edit9dBgain", kFloat, kFloat3p5, "eq1.setDBgain(9,3.5,false)");
        addRow("OutputEQ1Edit5qFactor", kFloat, kFloat1p25, "eq2.setQFactor(5,1.25,false)");
        addRow("OutputEQ2Edit3filterType", kInt, kInt2, "eq3.setFilterType(3,2,false)");
        addRow("OutputEQ1Edit7isSumEnable", kUInt, kInt2, "eq2.setIsSumEnable(7,true,false)");
        // Delay goes through with a fixed 0 as its middle argument, while DelayType takes the
        // value alone.
        addRow("InputEQ1Delay", kFloat, kFloat3p5, "eq0.setDelay(3.5,0,false)");
        addRow("OutputEQ2Delay", kFloat, kFloat1p25, "eq3.setDelay(1.25,0,false)");
        addRow("InputEQ2DelayType", kInt, kInt2, "eq1.setDelayType(2)");
        // 9 crossover
        addRow("XOverEdit3frequency", kInt, kInt20001, "xover.setFrequency(3,20001,false)");
        addRow("XOverEdit0filterType", kInt, kInt2, "xover.setFilterType(0,2,false)");
        addRow("XOverEdit2isSumEnable", kUInt, kUInt0, "xover.setIsSumEnable(2,false,false)");
        // 10 links: stored, then the sections
        addRow(
            "InputLink", kUInt, kUInt1,
            "levels.onInputLinkChanged(true);compressor.onInputLinkChanged(true);eq.onInputLinkChanged(true)",
            "inputLink", "1");
        // Output links reach five sections, two more than input links: the limiter and the
        // crossover.
        addRow("OutputLink", kUInt, kUInt1,
               "levels.onOutputLinkChanged(true);limiter.onOutputLinkChanged(true);"
               "compressor.onOutputLinkChanged(true);eq.onOutputLinkChanged(true);xover.onOutputLinkChanged("
               "true)",
               "outputLink", "1");
        // 11 system configuration
        addRow("DisplayMode", kUInt, kInt2, "menu.onDisplayModeChanged()", "displayMode", "2");
        // A word of 2 is stored as 1 in lockUnit.
        addRow("LockUnit", kUInt, kInt2, "menu.onLockUnitChanged()", "lockUnit", "1");
        addRow("IsPowerOff", kUInt, kUInt1, "topPanel.onIsPowerOffChanged(true)");
        addRow("PowerOnPreset", kUInt, kInt250, "", "powerOnPreset", "250");
        addRow("ReadOnlyPresetRange", kUInt, kInt2, "", "readOnlyPresetRange", "2");
        addRow("AutoPowerDown", kUInt, kInt250, "", "autoPowerDown", "250");
        // The locked and user rights words are stored silently, while the admin word also tells
        // the menu.
        addRow("LockedAcessRights", kUInt, kInt250, "", "lockedAcessRights", "250");
        addRow("UserAccessRights", kUInt, kInt2, "", "userAccessRights", "2");
        addRow("AdminAccessRights", kUInt, kInt250, "menu.onAccessRightsChanged()", "adminAccessRights",
               "250");
        // These keys contain a space, which is part of the exact key.
        addRow("NetworkConfigure IsManually", kUInt, kUInt1, "", "isManually", "1");
        addRow("NetworkConfigure IPAddress", kText, "3132372e302e302e3100", "", "ipAddress", "127.0.0.1");
        addRow("NetworkConfigure SubnetMask", kText, "3235352e302e302e3000", "", "subnetMask", "255.0.0.0");
        addRow("MCUFirmwareVersion", kText, "312e3200", "", "mcuFirmwareVersion", "1.2");
        addRow("DSPFirmwareVersion", kText, "332e3400", "", "dspFirmwareVersion", "3.4");
        addRow("FirmwareVersion", kText, "352e3600", "", "firmwareVersion", "5.6");
        addRow("DeviceID", kText, kTextStage, "", "deviceId", "Stage");
        // The digits between "Preset" and "Name" become the index with leading zeros dropped, so
        // 007 gives 7.
        addRow("Preset100Name", kText, kTextMic, "topPanel.onPresetNameChanged(100,Mic)");
        addRow("Preset0Name", kText, kTextMic, "topPanel.onPresetNameChanged(0,Mic)");
        addRow("Preset007Name", kText, kTextMic, "topPanel.onPresetNameChanged(7,Mic)");
        // 12 password-change answers
        addRow("ChangeUserModePasswordStatus", kInt, kInt2, "menu.onChangePasswordStatusChanged()",
               "changePasswordStatus", "2");
        addRow("ChangeAdminModePasswordStatus", kInt, kUInt0, "menu.onChangePasswordStatusChanged()",
               "changePasswordStatus", "0");
        addRow("ChangeDeveloperModePasswordStatus", kInt, kIntMinus3, "menu.onChangePasswordStatusChanged()",
               "changePasswordStatus", "-3");
    }
    void routesKey()
    {
        QFETCH(QString, key);
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, calls);
        QFETCH(QString, field);
        QFETCH(QString, value);

        Routed r;
        // Starting from 99 lets the row that expects 0 prove that a write happened.
        r.data.changePasswordStatus = 99;
        QVERIFY(r.route(key, type, bytes));
        // Calls are joined with ';' to match the row text, so an empty string means no listener
        // was called.
        QCOMPARE(r.listeners.calls.join(';'), calls);
        if (!field.isEmpty())
            QCOMPARE(::field(r.data, field), value);
    }

    // Keys no handler takes, including those a pattern would match and a handler
    // declines; nothing is called or stored.
    void declinesKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type");
        // Matching is exact: a lowercased key, a trailing space and the empty key are all
        // declined. So are an EQ band of 10, a third EQ tab, a fifth crossover band and
        // Preset1000Name.
        for (const char* key : {"OutputEQ1EditingIndex",
                                "Output2LimiterWatt",
                                "Output1LimiterVpkControl",
                                "Output2LimiterVpkControl",
                                "Output1LimiterWatt",
                                "Preset1000Name",
                                "PresetName",
                                "Preset1aName",
                                "inputlink",
                                "InputLink ",
                                "SetDeviceAdminModePassword",
                                "SetDeviceDeveloperModePassword",
                                "InputEQ1Edit10frequency",
                                "InputEQ3Edit0frequency",
                                "XOverEdit4frequency",
                                "Output1RMSLimiterLevelControl",
                                "Output1Level",
                                "",
                                "Input1CompressorThreshold",
                                "analog1Mute1",
                                "XOverOutput1Level"})
            QTest::newRow(key) << QString::fromLatin1(key) << kUInt;
    }
    void declinesKey()
    {
        QFETCH(QString, key);
        QFETCH(int, type);
        Routed r;
        // The log object collects the lines written while it lives, so the test can check what the
        // controller logged.
        MessageLog log(MessageLog::Quiet);
        // A declined key returns false, calls no listener and writes no log line.
        QVERIFY(!r.route(key, type, QByteArray::fromHex(kUInt1)));
        QCOMPARE(r.listeners.calls, QStringList());
        QCOMPARE(log.lines(), QStringList());
    }

    // A value of another type still counts as taken and arrives as 0 or empty; the
    // readers for whole numbers and texts say so in the log.
    void wrongTypeReadsAsZero_data()
    {
        // Every row sends the same 3.5f bytes under a type code other than the key's own.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("int as float") << "Temperature" << kFloat << "topPanel.onTemperatureChanged(0)"
                                      << "err dataType toInt32()";
        // The float reader yields 0 here too, but unlike the integer and text readers it logs
        // nothing.
        QTest::newRow("float as int")
            << "Input1LevelControl" << kInt << "levels.onInput1LevelControlChanged(0)"
            << "";
        QTest::newRow("mute as int") << "Analog2Mute1" << kInt << "input.onAnalog2Mute1Changed(0)"
                                     << "err dataType toUint32()";
        QTest::newRow("text as uint") << "DeviceName" << kUInt << "topPanel.onDeviceNameChanged()"
                                      << "err dataType toString()";
        QTest::newRow("eq frequency as float")
            << "OutputEQ1Edit2frequency" << kFloat << "eq2.setFrequency(2,0,false)"
            << "err dataType toInt32()";
        // A link sent as text is read as 0 and still fans out false to all five sections.
        QTest::newRow("link as text")
            << "OutputLink" << kText
            << "levels.onOutputLinkChanged(false);limiter.onOutputLinkChanged(false);"
               "compressor.onOutputLinkChanged(false);eq.onOutputLinkChanged(false);"
               "xover.onOutputLinkChanged(false)"
            << "err dataType toUint32()";
    }
    void wrongTypeReadsAsZero()
    {
        QFETCH(QString, key);
        QFETCH(int, type);
        QFETCH(QString, calls);
        QFETCH(QString, logLine);
        Routed r;
        MessageLog log(MessageLog::Quiet);
        QVERIFY(r.route(key, type, QByteArray::fromHex(kFloat3p5)));
        QCOMPARE(r.listeners.calls.join(';'), calls);
        if (logLine.isEmpty())
            QCOMPARE(log.lines(), QStringList());
        else
            QVERIFY2(log.contains(logLine), qPrintable(log.lines().join('\n')));
    }

    // A value shorter than its type is never read past its end.
    void shortValueReadsInsideItsBytes()
    {
        Routed r;
        MessageLog log(MessageLog::Quiet);
        // Two bytes sent as an int come out as 250, so the reader uses only the bytes given.
        const QByteArray two = QByteArray::fromHex("fa00");
        QVERIFY(r.controller.handleValueChanged("Temperature", kInt, two.constData(), two.size()));
        QCOMPARE(r.listeners.calls, QStringList{"topPanel.onTemperatureChanged(250)"});
        // Three bytes with no zero terminator still arrive as the whole text "Mic".
        const QByteArray unterminated = QByteArray::fromHex("4d6963");
        QVERIFY(r.controller.handleValueChanged("Input1Name", kText, unterminated.constData(),
                                                unterminated.size()));
        QCOMPARE(r.listeners.calls.last(), QString("levels.onInput1NameChanged(Mic)"));
    }

    // The record's rights words are logged in hexadecimal under their field names.
    void rightsWordsAreLogged_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line");
        // Each line names the handler and the record field and shows 250 as 0xfa.
        QTest::newRow("preset user") << "PresetUserAccessRights"
                                     << "MixerDataController::handleMixerTopPanelValueChanged() "
                                        "m_mixerData->deviceSystemConfigData.presetUserAccessRights 0xfa";
        QTest::newRow("locked") << "LockedAcessRights"
                                << "MixerDataController::handleDeviceSystemConfigValueChanged() "
                                   "m_mixerData->deviceSystemConfigData.lockedAcessRights 0xfa";
        QTest::newRow("admin") << "AdminAccessRights"
                               << "MixerDataController::handleDeviceSystemConfigValueChanged() "
                                  "m_mixerData->deviceSystemConfigData.adminAccessRights 0xfa";
    }
    void rightsWordsAreLogged()
    {
        QFETCH(QString, key);
        QFETCH(QString, line);
        Routed r;
        MessageLog log(MessageLog::Quiet);
        QVERIFY(r.route(key, kUInt, QByteArray::fromHex(kInt250)));
        QVERIFY2(log.contains(line), qPrintable(log.lines().join('\n')));
    }

    // Password values are stored but never logged; the key is.
    void passwordsStayOutOfTheLog()
    {
        Routed r;
        MessageLog log(MessageLog::Quiet);
        // The size includes the terminating zero byte.
        const QByteArray secret = QByteArray("Zx9!secret") + '\0';
        for (const char* key : {"PresetAdminPassword", "PresetDeveloperPassword", "UserModePassword",
                                "SetDeviceUserModePassword", "AdminModePassword", "DeveloperModePassword"}) {
            QVERIFY(r.route(key, kText, secret));
            QVERIFY(log.contains(key));
        }
        QCOMPARE(r.data.adminModePassword, QString("Zx9!secret"));
        QVERIFY2(log.matching("Zx9").isEmpty(), qPrintable(log.lines().join('\n')));
        QVERIFY(log.matching("secret").isEmpty());
    }

    // The user mode and the lock recompute the effective rights before the menu hears.
    void rightsAreCurrentWhenTheMenuHears()
    {
        // Records the resolver's rights at the moment the menu hears, so the list shows whether
        // the recompute came before the notice.
        struct Probe : zortest::RecordingMenuListener
        {
            using RecordingMenuListener::RecordingMenuListener;
            void onAccessRightsChanged() override { seen << data->accessRightsResolver.rights(); }
            void onLockUnitChanged() override { seen << data->accessRightsResolver.rights(); }
            MixerData* data = nullptr;
            QList<uint32_t> seen;
        };
        Routed r;
        QStringList calls;
        Probe probe(&calls, "menu");
        probe.data = &r.data;
        // The probe replaces the menu listener that Routed attached, and its calls go to the local
        // list.
        r.controller.setMenuListener(&probe);
        // The locked and user words raise no notice, so the first recorded value comes from
        // AdminAccessRights while the mode is still user.
        QVERIFY(r.route("LockedAcessRights", kUInt, QByteArray::fromHex("07000000")));
        QVERIFY(r.route("UserAccessRights", kUInt, QByteArray::fromHex("03000000")));
        QVERIFY(r.route("AdminAccessRights", kUInt, QByteArray::fromHex("05000000")));
        QVERIFY(r.route("CurrentModeTypeSubject", kInt, QByteArray::fromHex("01000000")));
        QVERIFY(r.route("LockUnit", kUInt, QByteArray::fromHex(kUInt1)));
        QVERIFY(r.route("CurrentModeTypeSubject", kInt, QByteArray::fromHex("02000000")));
        // admin words while user mode, admin mode, locked, locked in developer mode
        QCOMPARE(probe.seen, (QList<uint32_t>{3u, 5u, 7u, 7u}));
    }

    // A tab the EQ listener does not give leaves the key untaken.
    void missingEqTabLeavesKeyUntaken()
    {
        Routed r;
        // OutputEQ1 is tab 2, so both of its keys fail. OutputEQ2 is tab 3 and still gets through.
        r.listeners.eq.missingTabs = {2};
        QVERIFY(!r.route("OutputEQ1Edit4dBgain", kFloat, QByteArray::fromHex(kFloat3p5)));
        QVERIFY(!r.route("OutputEQ1Delay", kFloat, QByteArray::fromHex(kFloat3p5)));
        QVERIFY(r.route("OutputEQ2Delay", kFloat, QByteArray::fromHex(kFloat3p5)));
        QCOMPARE(r.listeners.calls, QStringList{"eq3.setDelay(3.5,0,false)"});
    }

    // Before the views exist the record still takes what the routing keeps itself.
    void worksWithoutListeners()
    {
        MixerData data;
        // No listeners are attached. Keys the routing stores itself are still taken, and so are
        // view-only keys, but EQ keys fail because the tab comes from a listener.
        MixerDataController controller(&data);
        const QByteArray one = QByteArray::fromHex(kUInt1);
        QVERIFY(controller.handleValueChanged("Output2Mute", kUInt, one.constData(), one.size()));
        QVERIFY(controller.handleValueChanged("InputLink", kUInt, one.constData(), one.size()));
        QVERIFY(controller.handleValueChanged("LockUnit", kUInt, one.constData(), one.size()));
        QVERIFY(controller.handleValueChanged("Input1LevelControl", kFloat, one.constData(), one.size()));
        // One letter plus its zero terminator, two bytes in all.
        QVERIFY(controller.handleValueChanged("Preset3Name", kText, "A", 2));
        QVERIFY(!controller.handleValueChanged("InputEQ1Edit0frequency", kInt, one.constData(), one.size()));
        QVERIFY(data.output2Mute && data.inputLink);
        QVERIFY(controller.isOutput2Muted() && controller.isInputLinked());
        QVERIFY(!controller.isOutput1Muted() && !controller.isOutputLinked());
        // LockUnit also sets the resolver's lock.
        QVERIFY(data.accessRightsResolver.isLocked());
    }

    // Link and mute setters store the flag and tell every view in order, again on an
    // unchanged value.
    void fanOut_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QString>("calls");
        QTest::newRow("input link") << "setInputLinked" << true
                                    << "levels.onInputLinkChanged(true);compressor.onInputLinkChanged(true);"
                                       "eq.onInputLinkChanged(true)";
        QTest::newRow("output link off")
            << "setOutputLinked" << false
            << "levels.onOutputLinkChanged(false);limiter.onOutputLinkChanged(false);"
               "compressor.onOutputLinkChanged(false);eq.onOutputLinkChanged(false);"
               "xover.onOutputLinkChanged(false)";
        QTest::newRow("output 1 mute")
            << "setOutput1Muted" << true
            << "levels.onOutput1MuteChanged(true);topPanel.onOutput1MuteChanged(true)";
        QTest::newRow("output 2 unmute")
            << "setOutput2Muted" << false
            << "levels.onOutput2MuteChanged(false);topPanel.onOutput2MuteChanged(false)";
    }
    void fanOut()
    {
        QFETCH(QString, operation);
        QFETCH(bool, value);
        QFETCH(QString, calls);
        Routed r;
        using Setter = void (MixerDataController::*)(bool);
        using Getter = bool (MixerDataController::*)();
        const QHash<QString, std::pair<Setter, Getter>> ops = {
            {"setInputLinked", {&MixerDataController::setInputLinked, &MixerDataController::isInputLinked}},
            {"setOutputLinked",
             {&MixerDataController::setOutputLinked, &MixerDataController::isOutputLinked}},
            {"setOutput1Muted",
             {&MixerDataController::setOutput1Muted, &MixerDataController::isOutput1Muted}},
            {"setOutput2Muted",
             {&MixerDataController::setOutput2Muted, &MixerDataController::isOutput2Muted}},
        };
        const auto op = ops.value(operation);
        // The second round repeats the same value to show that an unchanged flag still notifies
        // every view.
        for (int round = 1; round <= 2; ++round) {
            r.listeners.calls.clear();
            (r.controller.*op.first)(value);
            QCOMPARE(r.listeners.calls.join(';'), calls);
            QCOMPARE((r.controller.*op.second)(), value);
        }
        // The other flags are untouched.
        int set = 0;
        for (const auto& other : ops)
            set += (r.controller.*other.second)() ? 1 : 0;
        QCOMPARE(set, value ? 1 : 0);
    }

    void eqTabIndex_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("index");
        QTest::newRow("Input1") << "Input1" << 0;
        QTest::newRow("Input2") << "Input2" << 1;
        QTest::newRow("Output1") << "Output1" << 2;
        QTest::newRow("Output2") << "Output2" << 3;
        // A name outside the four, here Output7, also gives 3.
        QTest::newRow("other") << "Output7" << 3;
    }
    void eqTabIndex()
    {
        QFETCH(QString, tab);
        QFETCH(int, index);
        QCOMPARE(MixerDataController::eqTabIndex(tab), index);
    }
};

ZOR_TEST_MAIN(TestMixerDataController)
#include "tst_mixerdatacontroller.moc"
