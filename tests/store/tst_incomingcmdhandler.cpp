/*
 * Feeds raw frames straight into a NetworkController's CmdReceiver and checks what
 * IncomingCmdHandler makes of them through a DeviceDataController. It looks at store subjects,
 * DeviceInfo and DeviceStatus fields, recording-device calls, listener calls and debug log lines.
 * The Unit fixture wires the receiver to the handler and forwards the link's connect and
 * disconnect signals, so emitting deviceDisconnected runs the handler's disconnect path. The cases
 * cover status keys, unknown addresses, whole and short records, hiding passwords from the log,
 * the whole-state record, control replies and the meter reset on disconnection.
 */
#include "MessageLog.h"
#include "RecordingDevice.h"
#include "RecordingUiDataController.h"
#include "SimulatedUnit.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "protocol/CmdReceiver.h"
#include "protocol/CmdSender.h"
#include "store/DeviceDataController.h"
#include "store/DeviceInfo.h"
#include "store/DeviceStatus.h"
#include "store/IncomingCmdHandler.h"
#include "store/SubjectStore.h"
#include "units/NetworkController.h"

using zortest::floats;
using zortest::hexBytes;
using zortest::MessageLog;
using zortest::SimulatedUnit;
using zortest::statusField;

namespace {

// A unit's data path without a connection: frames are fed to its receiver directly.
struct Unit
{
    // The link is declared and built before the controller, which takes the link's CmdSender.
    Unit()
        : link(SimulatedUnit::address(), 1)
        , store(QStringLiteral("02:00:00:00:00:07"))
        , controller(&store, link.cmdSender())
    {
        controller.setDeviceRecords(&info, &status);
        controller.setDevice(&device);
        // Binds the handler to this link's receiver and to the controller; every later receive()
        // goes through it.
        handler.init(link.cmdReceiver(), &controller);
        // The link is the context object, so both connections end when the link is destroyed.
        QObject::connect(&link, &NetworkController::deviceConnected, &link,
                         [this] { handler.onDeviceConnected(); });
        QObject::connect(&link, &NetworkController::deviceDisconnected, &link,
                         [this] { handler.onDeviceDisconnected(); });
    }

    void receive(const QByteArray& bytes) { link.cmdReceiver()->receiveData(bytes); }
    // An attribute frame (type 5) around the hand-written Uid and value bytes.
    void attribute(const char* uid, const QByteArray& value)
    {
        // The Uid is written as its four wire bytes in hex and turned into a Uid with
        // Uid::fromWire before the frame is built.
        receive(SimulatedUnit::attributeFrame(Uid::fromWire(hexBytes(uid).constData()), value));
    }

    NetworkController link;
    SubjectStore store;
    DeviceDataController controller;
    IncomingCmdHandler handler;
    DeviceInfo info;
    DeviceStatus status;
    zortest::RecordingDevice device;
};

} // namespace

class TestIncomingCmdHandler : public QObject
{
    Q_OBJECT
private slots:
    // Status keys from the unit: store, status field, listener calls.
    void statusKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QStringList>("calls");
        // Most status keys end in one status call on the device; DeviceName also reports the name
        // first.
        const QStringList status{"status"};

        QTest::newRow("Output1Mute") << "Output1Mute"
                                     << "0d000001" << hexBytes("01000000") << "output1Mute" << QVariant(true)
                                     << status;
        // A value of 2 still sets output2Mute, so the field is true for any nonzero value tested
        // here, not only 1.
        QTest::newRow("Output2Mute") << "Output2Mute"
                                     << "0d010001" << hexBytes("02000000") << "output2Mute" << QVariant(true)
                                     << status;
        QTest::newRow("IsPowerOff") << "IsPowerOff"
                                    << "13000002" << hexBytes("01000000") << "isPowerOff" << QVariant(true)
                                    << status;
        QTest::newRow("OperatingMode 0")
            << "OperatingMode"
            << "05000000" << hexBytes("00000000") << "mode" << QVariant(false) << status;
        QTest::newRow("LockUnit") << "LockUnit"
                                  << "13000001" << hexBytes("01000000") << "locked" << QVariant(true)
                                  << status;
        // Little-endian: the bytes 04 03 02 01 read as 0x01020304.
        QTest::newRow("LockedAcessRights")
            << "LockedAcessRights"
            << "13000008" << hexBytes("04030201") << "lockedAccessRights" << QVariant(0x01020304u) << status;
        QTest::newRow("UserAccessRights")
            << "UserAccessRights"
            << "13000108" << hexBytes("05000000") << "userAccessRights" << QVariant(5u) << status;
        QTest::newRow("AdminAccessRights")
            << "AdminAccessRights"
            << "13000208" << hexBytes("ff070000") << "adminAccessRights" << QVariant(0x7ffu) << status;
        QTest::newRow("CurrentModeTypeSubject")
            << "CurrentModeTypeSubject"
            << "17000000" << hexBytes("01000000") << "currentModeType" << QVariant(1) << status;
        QTest::newRow("DeviceName") << "DeviceName"
                                    << "1b000000" << hexBytes("5374616765204c00 0000000000000000") << "name"
                                    << QVariant(QStringLiteral("Stage L")) << QStringList({"name", "status"});
        // Its Uid is shared with a record, yet the key is still stored; neither status nor device
        // changes.
        QTest::newRow("DisplayMode shares its Uid with a record")
            << "DisplayMode"
            << "13000000" << hexBytes("01000000") << "" << QVariant() << QStringList();
        // A float key with no status field; the float branch below compares against -1.5f, the
        // value these bytes hold.
        QTest::newRow("other key") << "Input1LevelControl"
                                   << "07000000" << hexBytes("0000c0bf") << "" << QVariant() << QStringList();
    }
    void statusKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, uid);
        QFETCH(QByteArray, value);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        QFETCH(QStringList, calls);

        Unit unit;
        unit.attribute(uid.toLatin1().constData(), value);

        const Subject* s = unit.store.subject(key);
        QVERIFY(s);
        // Picks the getter by the subject's type; int and uint results are compared with the same
        // little-endian bytes that were sent.
        if (s->valueType() == SUBJECT_TYPE_STRING)
            QCOMPARE(unit.store.stringValue(key), expected.toString());
        else if (s->valueType() == SUBJECT_TYPE_FLOAT)
            QCOMPARE(static_cast<const ValueSubject<float>*>(s)->value, -1.5f);
        else if (s->valueType() == SUBJECT_TYPE_INT32)
            QCOMPARE(unit.store.intValue(key), qFromLittleEndian<qint32>(value.constData()));
        else
            QCOMPARE(unit.store.uIntValue(key), qFromLittleEndian<quint32>(value.constData()));
        // An empty field name skips the status check for keys that have no status field.
        if (!field.isEmpty())
            QCOMPARE(statusField(unit.status, unit.info, field), expected);
        QCOMPARE(unit.device.calls, calls);
    }

    // Addresses neither table knows, and special keys without a handler, change nothing.
    void unhandledAddressesDropped_data()
    {
        QTest::addColumn<QByteArray>("frame");
        // The handler acts on none of these frames; each must leave exactly one "other
        // subjectKey=" line and touch nothing.
        QTest::newRow("unknown group")
            << SimulatedUnit::attributeFrame(Uid(99, 0, 0, 0), hexBytes("01000000"));
        QTest::newRow("unknown index")
            << SimulatedUnit::attributeFrame(Uid(13, 0, 200, 1), hexBytes("01000000"));
        QTest::newRow("network record")
            << SimulatedUnit::attributeFrame(Uid(3, 0, 0, 0), QByteArray(88, '\1'));
        QTest::newRow("admin password change")
            << SimulatedUnit::attributeFrame(Uid(24, 0, 0, 1), QByteArray("abcdefgh"));
        // A whole frame written by hand which, as the row name says, carries only a Uid.
        QTest::newRow("Uid only") << hexBytes(
            "02aa01aa 0c000000 0500 0000 00000000 63000000 00000000 23011111");
    }
    void unhandledAddressesDropped()
    {
        QFETCH(QByteArray, frame);
        Unit unit;
        zortest::RecordingUiDataController ui;
        unit.controller.setDataListener(&ui);
        // Quiet mode collects the log lines without printing them.
        MessageLog log(MessageLog::Quiet);
        unit.receive(frame);
        QCOMPARE(log.matching("other subjectKey=").size(), 1);
        QVERIFY(ui.keys.isEmpty());
        QVERIFY(ui.calls.isEmpty());
        QVERIFY(unit.device.calls.isEmpty());
        // Output1Mute keeps its default 0, so no frame was taken for that key.
        QCOMPARE(unit.store.uIntValue("Output1Mute"), 0u);
    }

    // A whole meter record, r0 to r11 = -1 to -12, written out by hand; bytes past the
    // record are ignored.
    void wholeMeterRecord_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Twelve little-endian floats, 48 bytes in all.
        const QByteArray record = hexBytes("000080bf 000000c0 000040c0 000080c0 0000a0c0 0000c0c0"
                                           "0000e0c0 000000c1 000010c1 000020c1 000030c1 000040c1");
        QTest::newRow("48 bytes") << record;
        // The four bytes past the record are dropped without any debug line.
        QTest::newRow("52 bytes") << record + hexBytes("0000803f");
    }
    void wholeMeterRecord()
    {
        QFETCH(QByteArray, body);
        Unit unit;
        MessageLog log(MessageLog::Quiet);
        unit.attribute("14000000", body);

        const QList<QPair<const char*, float>> stored = {{"Analog1Level1", -1},
                                                         {"Analog1Level2", -1},
                                                         {"Analog2Level1", -2},
                                                         {"Analog2Level2", -2},
                                                         {"Aes1Level1", -3},
                                                         {"Aes1Level2", -3},
                                                         {"Aes2Level1", -4},
                                                         {"Aes2Level2", -4},
                                                         {"Input1Level", -5},
                                                         {"Input2Level", -6},
                                                         {"Output1Level", -7},
                                                         {"Output2Level", -8},
                                                         {"Input1RMSLimiterLevel", -9},
                                                         {"Input2RMSLimiterLevel", -10},
                                                         {"Output1LimiterLevel", -11},
                                                         {"Output2LimiterLevel", -12}};
        // The store keys follow the same two-then-one layout as the device's sixteen levels.
        for (const auto& [key, value] : stored)
            QCOMPARE(static_cast<const ValueSubject<float>*>(unit.store.subject(key))->value, value);
        const float expected[16] = {-1, -1, -2, -2, -3, -3, -4, -4, -5, -6, -7, -8, -9, -10, -11, -12};
        for (int i = 0; i < 16; ++i)
            QCOMPARE(unit.device.levels.levels[i], expected[i]);
        // A full record writes no debug line, unlike the short records below.
        QVERIFY(log.lines().isEmpty());
    }

    // Records shorter than their layout read as zero-filled, with a debug line.
    void shortRecords_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        // floats packs the values little-endian; two floats fill 8 bytes, so every value after r1
        // reads as zero.
        QTest::newRow("GainLevels, two values")
            << "14000000" << floats({-3.0f, -4.0f}) << "Analog2Level1" << QVariant(-4.0f);
        QTest::newRow("GainLevels, rest zero")
            << "14000000" << floats({-3.0f, -4.0f}) << "Output2LimiterLevel" << QVariant(0.0f);
        // Two bytes are half a float, so even the first value reads as zero.
        QTest::newRow("GainLevels, half a value")
            << "14000000" << hexBytes("0000") << "Analog1Level1" << QVariant(0.0f);
        QTest::newRow("SyncDevicePreset, operating mode only")
            << "04000000" << hexBytes("01000000") << "OperatingMode" << QVariant(1u);
        QTest::newRow("SyncDeviceModes, empty")
            << "02000000" << QByteArray() << "CurrentModeTypeSubject" << QVariant(0);
        // The body ends three bytes into the text that FirmwareVersion comes from, and that
        // partial text still reads "1.2".
        QTest::newRow("SynDeviceVersion, cut in the MCU text")
            << "01000000" << QByteArray(16, '\0') + QByteArray("1.2") << "FirmwareVersion"
            << QVariant(QStringLiteral("1.2"));
        QTest::newRow("SynDeviceInit, header only")
            << "19000000" << hexBytes("4869000000000000 0000000000000000 02000000") << "CurrentPresetName"
            << QVariant(QStringLiteral("Hi"));
    }
    void shortRecords()
    {
        QFETCH(QString, uid);
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);

        Unit unit;
        // Nonzero starting values make the zero-filled read visible for Output2LimiterLevel and
        // CurrentModeTypeSubject.
        unit.store.setFloatValue("Output2LimiterLevel", 5.0f);
        unit.store.setIntValue("CurrentModeTypeSubject", 1);
        MessageLog log(MessageLog::Quiet);
        unit.attribute(uid.toLatin1().constData(), body);

        // Each short record must give exactly one such debug line.
        QCOMPARE(log.matching("the rest reads as zero").size(), 1);
        const Subject* s = unit.store.subject(key);
        if (s->valueType() == SUBJECT_TYPE_FLOAT)
            QCOMPARE(QVariant(static_cast<const ValueSubject<float>*>(s)->value), expected);
        else if (s->valueType() == SUBJECT_TYPE_INT32)
            QCOMPARE(QVariant(unit.store.intValue(key)), expected);
        else if (s->valueType() == SUBJECT_TYPE_UINT32)
            QCOMPARE(QVariant(unit.store.uIntValue(key)), expected);
        else
            QCOMPARE(QVariant(unit.store.stringValue(key)), expected);
    }

    // Password bytes never reach the log; other values are shown as hex bytes. Meter
    // and temperature frames write no line at all.
    void logLines_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        // The same secret serves every password row, so one hidden check covers them all.
        const QByteArray secret("s3cr3tPw");
        const QString secretHex = QString::fromLatin1(secret.toHex(' '));

        QTest::newRow("value shown") << SimulatedUnit::attributeFrame(Uid(13, 0, 0, 1), hexBytes("01000000"))
                                     << 1 << "Output1Mute 4 = 01 00 00 00"
                                     << "";
        QTest::newRow("preset admin password") << SimulatedUnit::attributeFrame(Uid(21, 0, 0, 0), secret) << 1
                                               << "PresetAdminPassword 8" << secretHex;
        QTest::newRow("preset developer password") << SimulatedUnit::attributeFrame(Uid(21, 0, 1, 0), secret)
                                                   << 1 << "PresetDeveloperPassword 8" << secretHex;
        QTest::newRow("user mode password report") << SimulatedUnit::attributeFrame(Uid(24, 0, 0, 0), secret)
                                                   << 1 << "SetDeviceUserModePassword 8" << secretHex;
        // The secret sits at offset 16 of the 72-byte modes record, so it must stay hidden inside
        // a larger record too.
        QByteArray modes(72, '\0');
        modes.replace(16, secret.size(), secret);
        QTest::newRow("modes record") << SimulatedUnit::attributeFrame(Uid(2, 0, 0, 0), modes) << 1
                                      << "SyncDeviceModes 72" << secretHex;
        // Meter and temperature frames must produce no dispatch line at all.
        QTest::newRow("gain levels") << SimulatedUnit::attributeFrame(Uid(20, 0, 0, 0), QByteArray(48, '\0'))
                                     << 0 << ""
                                     << "";
        QTest::newRow("temperature") << SimulatedUnit::attributeFrame(Uid(22, 0, 0, 0), hexBytes("2a000000"))
                                     << 0 << ""
                                     << "";
    }
    void logLines()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, lines);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);

        Unit unit;
        MessageLog log(MessageLog::Quiet);
        unit.receive(frame);
        // Only dispatch lines are counted, and the shown text is looked for in the first of them.
        const QStringList dispatch = log.matching("IncomingCmdHandler::onGotAttributeData()");
        QCOMPARE(dispatch.size(), lines);
        if (!shown.isEmpty())
            QVERIFY2(dispatch.value(0).contains(shown), qPrintable(dispatch.value(0)));
        if (!hidden.isEmpty()) {
            // The secret may appear in none of three forms, spaced hex, packed hex or plain text,
            // in any captured line, not only dispatch lines.
            const QString packed = QString(hidden).remove(QLatin1Char(' '));
            for (const QString& line : log.lines()) {
                QVERIFY2(!line.contains(hidden), qPrintable(line));
                QVERIFY2(!line.contains(packed), qPrintable(line));
                QVERIFY2(!line.contains(QStringLiteral("s3cr3tPw")), qPrintable(line));
            }
        }
    }

    // The user-mode password report is stored like a base key and passed on.
    void userModePasswordReport()
    {
        Unit unit;
        zortest::RecordingUiDataController ui;
        unit.controller.setDataListener(&ui);
        // Six bytes read as "abc" because the zeros end the text.
        unit.attribute("18000000", QByteArray("abc\0\0\0", 6));
        QCOMPARE(unit.store.stringValue("SetDeviceUserModePassword"), QStringLiteral("abc"));
        QCOMPARE(ui.keys, QStringList({"SetDeviceUserModePassword"}));
    }

    // The whole state fills only subjects: the status keeps its values.
    void wholeStateFillsOnlySubjects()
    {
        Unit unit;
        zortest::RecordingUiDataController ui;
        unit.controller.setDataListener(&ui);
        // 1676 zero bytes with three fields set at the offsets named alongside, then the device ID
        // with its terminating zero appended.
        QByteArray body(1676, '\0');
        body.replace(16, 4, hexBytes("03000000"));            // current preset index
        body.replace(1580 + 8, 4, hexBytes("01000000"));      // system configuration: powered off
        body.replace(228 + 784 + 4, 4, hexBytes("01000000")); // output 1 muted
        body.append(QByteArray("SIM-0001\0", 9));
        unit.attribute("19000000", body);

        QCOMPARE(unit.store.intValue("CurrentPresetIndex"), 3);
        QCOMPARE(unit.store.uIntValue("IsPowerOff"), 1u);
        QCOMPARE(unit.store.uIntValue("Output1Mute"), 1u);
        QCOMPARE(unit.store.stringValue("DeviceID"), QStringLiteral("SIM-0001"));
        // The store holds the power-off and mute flags, but DeviceStatus keeps false and the
        // device gets no call.
        QVERIFY(!unit.status.isPowerOff);
        QVERIFY(!unit.status.output1Mute);
        QVERIFY(unit.device.calls.isEmpty());
        // The whole record reaches the listener in a single call.
        QCOMPARE(ui.calls, QStringList({"updateDeviceInit"}));
    }

    // Preset names and a recalled preset reach the store and the user interface.
    void controlReplies()
    {
        Unit unit;
        zortest::RecordingUiDataController ui;
        unit.controller.setDataListener(&ui);

        // 100 slots of 16 bytes: slot 0 fills Preset1Name and slot 99 fills Preset100Name.
        QByteArray names(1600, '\0');
        names.replace(0, 5, "Intro");
        // A name that uses all 16 bytes with no zero still reads in full.
        names.replace(99 * 16, 16, "0123456789ABCDEF");
        {
            // Scoped so that the log capture ends before the preset frame is received.
            MessageLog log(MessageLog::Quiet);
            unit.receive(SimulatedUnit::controlFrame(18, names));
            QCOMPARE(log.matching("IncomingCmdHandler::onReceivedPresetNames()").size(), 1);
        }
        QCOMPARE(unit.store.stringValue("Preset1Name"), QStringLiteral("Intro"));
        QCOMPARE(unit.store.stringValue("Preset2Name"), QString());
        QCOMPARE(unit.store.stringValue("Preset100Name"), QStringLiteral("0123456789ABCDEF"));
        QCOMPARE(ui.firstPresetName, QStringLiteral("Intro"));

        // A recalled preset: masks, index 2, output 2 muted, checksum over bytes 4..1423.
        QByteArray preset(1428, '\0');
        preset.replace(0, 4, hexBytes("0a100090"));
        preset.replace(4, 4, "Show");
        preset.replace(20, 4, hexBytes("02000000"));
        preset.replace(72 + 816 + 4, 4, hexBytes("01000000"));
        // Sums bytes 4 to 1423 and keeps the low byte at 1426. With only "Show", index 2 and mute
        // 1 set, the sum is 83+104+111+119+2+1 = 420, giving 0xA4.
        int sum = 0;
        for (int i = 4; i < 1424; ++i)
            sum += quint8(preset.at(i));
        preset[1426] = char(sum & 0xFF);
        preset[1427] = char(0x6a);
        // mode starts true, so the preset's zero operating mode visibly clears it.
        unit.info.mode = true;
        unit.receive(SimulatedUnit::controlFrame(4, preset));

        // Index 2, read at offset 20, fills Preset3Name and sets CurrentPresetIndex to 2.
        QCOMPARE(unit.store.stringValue("Preset3Name"), QStringLiteral("Show"));
        QCOMPARE(unit.store.intValue("CurrentPresetIndex"), 2);
        QCOMPARE(ui.recalledPresetIndex, 2);
        QVERIFY(unit.status.output2Mute);
        QVERIFY(!unit.info.mode);
        QCOMPARE(unit.device.calls, QStringList({"status"}));
    }

    // Disconnection drops the meters to rest in the store, the status and, for the
    // current unit, the user interface.
    void disconnectionRestsMeters()
    {
        Unit unit;
        zortest::RecordingUiDataController ui;
        unit.controller.setDataListener(&ui);
        // Meters are filled first so the reset is visible; the device and listener records are
        // then cleared so only the reset is checked.
        unit.attribute("14000000", floats({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12}));
        QCOMPARE(unit.device.levels.levels[15], -12.0f);
        unit.device.calls.clear();
        ui.clear();

        // Emitting the link's signal runs handler.onDeviceDisconnected through the fixture's
        // connection.
        emit unit.link.deviceDisconnected();

        QCOMPARE(unit.device.calls, QStringList({"levels"}));
        // Each source meter shows twice, then inputs, outputs and limiters once.
        const float expected[16] = {-64, -64, -64, -64, -80, -80, -80, -80,
                                    -46, -46, -40, -40, 0,   0,   -40, -40};
        for (int i = 0; i < 16; ++i)
            QCOMPARE(unit.device.levels.levels[i], expected[i]);
        const QList<QPair<const char*, float>> stored = {{"Analog1Level1", -64},
                                                         {"Aes2Level2", -80},
                                                         {"Input1Level", -46},
                                                         {"Input1RMSLimiterLevel", 0},
                                                         {"Output2LimiterLevel", -40}};
        for (const auto& key : stored)
            QCOMPARE(static_cast<ValueSubject<float>*>(unit.store.subject(key.first))->value, key.second);
        QCOMPARE(ui.calls, QStringList({"onGainLevels"}));
        // The listener gets twelve rest values; the device's sixteen repeat each of the first
        // four.
        QCOMPARE(ui.levels.value(0), QList<float>({-64, -64, -80, -80, -46, -46, -40, -40, 0, 0, -40, -40}));
    }
};

ZOR_TEST_MAIN(TestIncomingCmdHandler)
#include "tst_incomingcmdhandler.moc"
