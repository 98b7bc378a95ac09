/*
 * Drives DeviceDataController, the per-unit layer between a SubjectStore, a CmdSender on a
 * recording link and the device records, and checks traffic in both directions. A local change
 * passes an access check against the resolved preset rights and, if allowed, leaves as a
 * set-attribute frame captured by the link. A value from the unit goes to the store, then to the
 * data listener if one is set, then to DeviceInfo or DeviceStatus and the recording device. Level
 * blocks and recalled presets are checked for how they fan out to store, user interface and
 * device.
 */
#include "RecordingDevice.h"
#include "RecordingLink.h"
#include "RecordingUiDataController.h"
#include "SimulatedUnit.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "UnitAnnouncement.h"
#include "protocol/CmdSender.h"
#include "protocol/WireRecords.h"
#include "store/DeviceDataController.h"
#include "store/DeviceInfo.h"
#include "store/DeviceStatus.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "store/UidTable.h"

#include <QRegularExpression>

using zortest::hexBytes;
using zortest::setAttributeFrame;
using zortest::storeValue;

namespace {

// One unit's data controller on a recording link.
struct Path
{
    // Members are built in declaration order, so link and store exist before sender and controller
    // take their addresses; records and device are attached in the body, once all members exist
    // and before any value arrives.
    Path()
        : store(QStringLiteral("02:00:00:00:00:01"))
        , sender(&link, UidTable::instance())
        , controller(&store, &sender)
    {
        controller.setDeviceRecords(&info, &status);
        controller.setDevice(&device);
    }

    // The preset rights: the same word for the locked, user and admin sides.
    void setRights(bool locked, int mode, uint32_t rights)
    {
        // Writing one word to all three sides makes the outcome depend only on lock and mode: a
        // lock selects the locked word, mode 2 allows everything, and otherwise the shared word
        // applies.
        store.setUIntValue("LockUnit", locked ? 1u : 0u);
        store.setIntValue("CurrentModeTypeSubject", mode);
        store.setUIntValue("PresetLockedAcessRights", rights);
        store.setUIntValue("PresetUserAccessRights", rights);
        store.setUIntValue("PresetAdminAccessRights", rights);
    }

    zortest::RecordingLink link;
    SubjectStore store;
    CmdSender sender;
    DeviceDataController controller;
    DeviceInfo info;
    DeviceStatus status;
    zortest::RecordingDevice device;
};

// Restores the global flag whatever the test does.
struct LoadingPreset
{
    // The destructor always clears isLoadingPreset, so a row that fails and returns early still
    // leaves the next row with the flag off.
    explicit LoadingPreset(bool on) { isLoadingPreset = on; }
    ~LoadingPreset() { isLoadingPreset = false; }
};

} // namespace

class TestDeviceDataController : public QObject
{
    Q_OBJECT
private slots:
    // Access check, store, set frame; the check holds also while a preset file loads.
    void setValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("rights");
        QTest::addColumn<bool>("loadingPreset");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QVariant>("stored");

        // Mode 2 sends even with a zero rights word; the frame carries the value bytes unchanged,
        // and the store then reads them as 1.0f.
        QTest::newRow("input key, developer mode")
            << "Input1LevelControl" << hexBytes("0000803f") << false << 2 << 0u << false
            << setAttributeFrame("10000000", "07000000", "0000803f") << QVariant(1.0f);
        // Mode 0 with rights 2 does not cover this input key, so nothing is sent and the store
        // keeps its 0.0f default.
        QTest::newRow("input key refused in user mode")
            << "Input1LevelControl" << hexBytes("0000803f") << false << 0 << 2u << false << QByteArray()
            << QVariant(0.0f);
        QTest::newRow("input key refused while a preset file loads")
            << "Input1LevelControl" << hexBytes("0000803f") << false << 0 << 2u << true << QByteArray()
            << QVariant(0.0f);
        // With right 2 the output key passes in the rows below, even while a preset loads; here
        // admin mode with right 1 is still refused, so the loading flag does not bypass the check.
        QTest::newRow("output key refused in admin mode while a preset file loads")
            << "Output1PhaseToggle" << hexBytes("01000000") << false << 1 << 1u << true << QByteArray()
            << QVariant(0u);
        QTest::newRow("output key allowed by the output right")
            << "Output1PhaseToggle" << hexBytes("01000000") << false << 0 << 2u << false
            << setAttributeFrame("10000000", "0d000002", "01000000") << QVariant(1u);
        QTest::newRow("allowed key while a preset file loads")
            << "Output1PhaseToggle" << hexBytes("01000000") << false << 0 << 2u << true
            << setAttributeFrame("10000000", "0d000002", "01000000") << QVariant(1u);
        // The lock beats developer mode: the locked word (2) lacks the input key's right, so the
        // value is refused.
        QTest::newRow("locked unit uses the locked rights")
            << "Input1LevelControl" << hexBytes("0000803f") << true << 2 << 2u << false << QByteArray()
            << QVariant(0.0f);
        // Output1Mute needs no right at all, so even a zero word lets it through.
        QTest::newRow("unguarded key without any rights")
            << "Output1Mute" << hexBytes("01000000") << false << 0 << 0u << false
            << setAttributeFrame("10000000", "0d000001", "01000000") << QVariant(1u);
        QTest::newRow("key without Uid goes with 00 00 00 00")
            << "Input1Level" << hexBytes("0000a0c1") << false << 2 << 0u << false
            << setAttributeFrame("10000000", "00000000", "0000a0c1") << QVariant(-20.0f);
        // The 16-byte text goes out with a longer length field than the 4-byte values, but the
        // store keeps its empty string until the unit reports the name.
        QTest::newRow("text is sent but kept until the unit reports it")
            << "Input1Name" << hexBytes("496e2041 00000000 00000000 00000000") << false << 2 << 0u << false
            << setAttributeFrame("1c000000", "07000003", "496e2041 00000000 00000000 00000000")
            << QVariant(QString());
    }
    void setValue()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, locked);
        QFETCH(int, mode);
        QFETCH(uint, rights);
        QFETCH(bool, loadingPreset);
        QFETCH(QByteArray, sent);
        QFETCH(QVariant, stored);

        Path path;
        path.setRights(locked, mode, rights);
        // Set after setRights and before setValue; the guard clears the flag when the slot
        // returns.
        LoadingPreset loading(loadingPreset);
        path.controller.setValue(key, value.constData(), value.size());

        // Comparing spaced hex makes a mismatch readable byte by byte; an empty expected array
        // means no frame at all.
        QCOMPARE(path.link.sent.toHex(' '), sent.toHex(' '));
        QCOMPARE(storeValue(path.store, key), stored);
    }

    // The unit's own setters store first (also a value the check then refuses) and send
    // the value's byte form.
    void typedSetters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QVariant>("stored");

        // Every row runs with rights 2 on all sides, so only the mode-0 input-key row is refused.
        QTest::newRow("uint") << "uint"
                              << "Output2Mute" << QVariant(1u) << 2
                              << setAttributeFrame("10000000", "0d010001", "01000000") << QVariant(1u);
        QTest::newRow("int") << "int"
                             << "InputEQ1DelayType" << QVariant(-2) << 2
                             << setAttributeFrame("10000000", "09000000", "feffffff") << QVariant(-2);
        QTest::newRow("float") << "float"
                               << "Output1LevelControl" << QVariant(-6.5f) << 2
                               << setAttributeFrame("10000000", "0d000000", "0000d0c0") << QVariant(-6.5f);
        // "Amplifier Left 01" has 17 characters; the 16-byte field takes the first 15 plus a zero,
        // while the store keeps the full text.
        QTest::newRow("text cut to its field, last byte zero")
            << "string"
            << "DeviceName" << QVariant(QStringLiteral("Amplifier Left 01")) << 2
            << setAttributeFrame("1c000000", "1b000000", "416d706c 69666965 72204c65 66742000")
            << QVariant(QStringLiteral("Amplifier Left 01"));
        // ü takes two bytes in UTF-8, so five characters fill six bytes and the rest of the field
        // is zero.
        QTest::newRow("text as UTF-8")
            << "string"
            << "DeviceName" << QVariant(QStringLiteral("Bühne")) << 2
            << setAttributeFrame("1c000000", "1b000000", "42c3bc68 6e650000 00000000 00000000")
            << QVariant(QStringLiteral("Bühne"));
        // The store is written before the check, so the refused 3.0f stays there though no frame
        // leaves.
        QTest::newRow("refused value stays in the store unsent")
            << "float"
            << "Input2LevelControl" << QVariant(3.0f) << 0 << QByteArray() << QVariant(3.0f);
    }
    void typedSetters()
    {
        QFETCH(QString, setter);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(int, mode);
        QFETCH(QByteArray, sent);
        QFETCH(QVariant, stored);

        Path path;
        path.setRights(false, mode, 2u);
        if (setter == "uint")
            path.controller.setUIntValue(key, value.toUInt());
        else if (setter == "int")
            path.controller.setIntValue(key, value.toInt());
        else if (setter == "float")
            path.controller.setFloatValue(key, value.toFloat());
        else
            path.controller.setStringValue(key, value.toString());

        QCOMPARE(path.link.sent.toHex(' '), sent.toHex(' '));
        QCOMPARE(storeValue(path.store, key), stored);
    }

    // A key the store lacks, or one of another type, is a caller's error: a debug line,
    // nothing stored, nothing sent, nothing passed on.
    void keysWithoutSubject_data()
    {
        // Each message is a regular-expression fragment of the expected debug line; "another type"
        // covers a key whose subject holds a different value type than the setter writes.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("int setter, unknown key") << "int"
                                                 << "NoSuchKey"
                                                 << "no subject";
        QTest::newRow("int setter, uint key") << "int"
                                              << "Output1Mute"
                                              << "another type";
        QTest::newRow("bool setter, uint key") << "bool"
                                               << "Output1Mute"
                                               << "another type";
        QTest::newRow("string setter, float key") << "string"
                                                  << "Input1LevelControl"
                                                  << "another type";
        QTest::newRow("value from the unit, unknown key") << "device"
                                                          << "NoSuchKey"
                                                          << "no subject";
    }
    void keysWithoutSubject()
    {
        QFETCH(QString, call);
        QFETCH(QString, key);
        QFETCH(QString, message);

        Path path;
        // The listener is attached only so the test can show it receives nothing.
        zortest::RecordingUiDataController ui;
        path.controller.setDataListener(&ui);
        const QByteArray value = hexBytes("01000000");
        // Declares the debug line as expected, so Qt Test does not print it and reports if it
        // never appears.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(message));
        if (call == "int")
            path.controller.setIntValue(key, 1);
        else if (call == "bool")
            path.controller.setBoolValue(key, true);
        else if (call == "string")
            path.controller.setStringValue(key, QStringLiteral("x"));
        else
            path.controller.updateSubjectFromDevice(key, value.constData(), value.size());

        QVERIFY(path.link.sent.isEmpty());
        QVERIFY(ui.keys.isEmpty());
        QVERIFY(path.device.calls.isEmpty());
        // The keys used by the type-mismatch rows still hold their defaults, 0u and 0.0f.
        QCOMPARE(storeValue(path.store, "Output1Mute"), QVariant(0u));
        QCOMPARE(storeValue(path.store, "Input1LevelControl"), QVariant(0.0f));
    }

    // A value from the unit: unit store, then the user interface while current, then
    // the status; the name comes before the status change.
    void valueFromUnit()
    {
        Path path;
        zortest::RecordingUiDataController ui;
        const QByteArray name = hexBytes("416d7020 31000000 00000000 00000000");

        // No listener is set yet, so only the store, the info record and the device see the name;
        // the device hears of the name before the status change.
        path.controller.updateSubjectFromDevice("DeviceName", name.constData(), name.size());
        QCOMPARE(path.info.name, QStringLiteral("Amp 1"));
        QCOMPARE(path.store.stringValue("DeviceName"), QStringLiteral("Amp 1"));
        QCOMPARE(path.device.calls, QStringList({"name", "status"}));
        QVERIFY(ui.keys.isEmpty());

        path.controller.setDataListener(&ui);
        const QByteArray mute = hexBytes("01000000");
        // With a listener set, the raw four bytes reach it unchanged, and a nonzero mute sets
        // output2Mute.
        path.controller.updateSubjectFromDevice("Output2Mute", mute.constData(), mute.size());
        QCOMPARE(ui.keys, QStringList({"Output2Mute"}));
        QCOMPARE(ui.valueOf("Output2Mute"), mute);
        QVERIFY(path.status.output2Mute);

        path.controller.clearDataListener();
        // After clearDataListener the same update still reaches store and status, but the
        // listener's key list stays at one.
        path.controller.updateSubjectFromDevice("Output2Mute", mute.constData(), mute.size());
        QCOMPARE(ui.keys.size(), 1);

        // A number shorter than its 4 bytes changes neither store nor status.
        path.device.calls.clear();
        const QByteArray shortZero = hexBytes("00");
        // One byte cannot fill a 4-byte number, so the earlier 1 stays and the device is not
        // called.
        path.controller.updateSubjectFromDevice("Output2Mute", shortZero.constData(), shortZero.size());
        QVERIFY(path.status.output2Mute);
        QCOMPARE(path.store.uIntValue("Output2Mute"), 1u);
        QVERIFY(path.device.calls.isEmpty());
    }

    // The level block: sources twice, then channels and limiters; none to the unit
    // while it is marked powered off; the meter subjects are written either way.
    void levelBlock_data()
    {
        QTest::addColumn<bool>("powerOff");
        QTest::newRow("powered on") << false;
        QTest::newRow("powered off") << true;
    }
    void levelBlock()
    {
        QFETCH(bool, powerOff);
        Path path;
        zortest::RecordingUiDataController ui;
        path.controller.setDataListener(&ui);
        path.status.isPowerOff = powerOff;
        // Twelve raw values, r0 to r11 = -1 to -12.
        const float r[12] = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12};

        path.controller.onGainLevels(r);

        if (powerOff) {
            QVERIFY(path.device.calls.isEmpty());
        } else {
            QCOMPARE(path.device.calls, QStringList({"levels"}));
            // The first four raw values each fill two slots (levels 0 to 7) and the last eight
            // fill one slot each (8 to 15); flag stays 0.
            const float expected[16] = {-1, -1, -2, -2, -3, -3, -4, -4, -5, -6, -7, -8, -9, -10, -11, -12};
            QCOMPARE(path.device.levels.flag, 0);
            for (int i = 0; i < 16; ++i)
                QCOMPARE(path.device.levels.levels[i], expected[i]);
        }
        // The store keys follow the raw order: Aes2Level2 is r3 (-4), Output2Level is r7 (-8),
        // Output2LimiterLevel is r11 (-12). They are written even when powered off.
        QCOMPARE(storeValue(path.store, "Aes2Level2"), QVariant(-4.0f));
        QCOMPARE(storeValue(path.store, "Output2Level"), QVariant(-8.0f));
        QCOMPARE(storeValue(path.store, "Output2LimiterLevel"), QVariant(-12.0f));
        // The listener gets one call with the twelve raw values, not the expanded sixteen.
        QCOMPARE(ui.calls, QStringList({"onGainLevels"}));
        QCOMPARE(ui.levels.value(0).value(11), -12.0f);
    }

    // Reported power-off drops the displayed levels to rest without a level block.
    void powerOffRestsLevels()
    {
        Path path;
        // One level starts away from rest so that the reset is visible.
        path.status.levels.levels[3] = -10.0f;
        const QByteArray on = hexBytes("01000000");
        path.controller.updateSubjectFromDevice("IsPowerOff", on.constData(), on.size());
        QVERIFY(path.status.isPowerOff);
        for (float level : path.status.levels.levels)
            QCOMPARE(level, -80.0f);
        // Only a status call: the reset levels are not sent to the device as a level block.
        QCOMPARE(path.device.calls, QStringList({"status"}));
    }

    // A recalled preset fills the store, reaches the user interface, and sets mode and
    // mutes from its parameter block.
    void recalledPreset()
    {
        Path path;
        zortest::RecordingUiDataController ui;
        path.controller.setDataListener(&ui);
        // mode starts true, so a preset with operatingMode 0 visibly clears it.
        path.info.mode = true;
        DevicePresetAttributes preset;
        preset.info.index = 6;
        TextField::assign(preset.info.name, "Live");
        preset.dsp.operatingMode = 0;
        preset.dsp.outputChannels[0].mute = 0;
        preset.dsp.outputChannels[1].mute = 1;

        path.controller.onRecallPresetAttributes(&preset);

        // Index 6 is stored under Preset7Name, because name keys count from one.
        QCOMPARE(path.store.stringValue("Preset7Name"), QStringLiteral("Live"));
        QCOMPARE(ui.calls, QStringList({"onRecallPresetAttributes"}));
        QCOMPARE(ui.recalledPresetIndex, 6);
        QVERIFY(!path.info.mode);
        QVERIFY(!path.status.output1Mute);
        QVERIFY(path.status.output2Mute);
        // A single status call covers both the mode change and the mute changes.
        QCOMPARE(path.device.calls, QStringList({"status"}));
    }
};

ZOR_TEST_MAIN(TestDeviceDataController)
#include "tst_devicedatacontroller.moc"
