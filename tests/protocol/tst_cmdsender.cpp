/*
 * Checks every ICmdSender operation against a table of the exact bytes it must send, the sizes of
 * the writes it makes and the debug lines it logs. The same table drives three tests: a direct
 * CmdSender on a RecordingLink, the same calls through UiCmdSenderProxy, and all calls in a row
 * over TCP to a SimulatedUnit. A last test sends password values by every route and checks that
 * they reach the link but never the log. In the control frames shown, the 16-byte header is
 * followed by the payload, a 4-byte checksum slot and the end flag 23011111, and the length field
 * counts everything after the header.
 */
#include "MessageLog.h"
#include "RecordingLink.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "protocol/CmdSender.h"
#include "protocol/UiCmdSenderProxy.h"
#include "protocol/WireRecords.h"
#include "store/UidTable.h"
#include "units/NetworkController.h"

#include <functional>

using zortest::hexBytes;
using zortest::MessageLog;
using zortest::RecordingLink;

namespace {

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// The four ASCII bytes 'P' 'w' '1' '4', sent as 50773134.
const uint8_t kPassword[] = {'P', 'w', '1', '4'};
// The little-endian bytes of the float 1.0.
const uint8_t kFloatOne[] = {0x00, 0x00, 0x80, 0x3f};

// Fills only a few fields, so each one can be found at its offset in the expected frame.
DeviceHardwareConfig hardwareConfig()
{
    DeviceHardwareConfig config;
    TextField::assign(config.deviceName, "AB");
    config.modes.currentModeType = 2;
    TextField::assign(config.modes.user.password, "pw");
    config.systemConfig.params[DeviceSystemConfig::LockUnit] = 1;
    config.systemConfig.accessRights[DeviceSystemConfig::AdminRights] = 0x01020304;
    return config;
}

// The record checksum 0x89 is simply stored; it is sent as given and not recomputed.
DevicePresetAttributes presetRecord()
{
    DevicePresetAttributes preset;
    preset.beginMask = DevicePresetAttributes::BeginMask;
    TextField::assign(preset.info.name, "P1");
    preset.info.index = 7;
    preset.dsp.operatingMode = 1;
    preset.checksum = 0x89;
    preset.endMask = DevicePresetAttributes::EndMask;
    return preset;
}

// PresetInfo {"Show", 3} and PresetAccess {"adm1", "dev2", 1, 2, 3, 0}, laid out by hand.
QByteArray presetInfoAndAccess()
{
    // 20 bytes of info (16-byte name + 4-byte index), then 48 bytes of access (two 16-byte
    // passwords + four ints), 68 bytes in all.
    return hexBytes("53686f77 000000000000000000000000 03000000"
                    "61646d31 000000000000000000000000"
                    "64657632 000000000000000000000000"
                    "01000000 02000000 03000000 00000000");
}

// A 16-byte name "Live" and the int 7, 20 bytes.
QByteArray presetPara()
{
    return hexBytes("4c697665 000000000000000000000000 07000000");
}

struct Operation
{
    // Row name for the data tests and the key used by operation().
    const char* name;
    std::function<void(ICmdSender&)> call;
    QByteArray expected;
    // Sizes of the separate writes the link receives, in order; a control frame goes out in one
    // write, an attribute frame in three.
    QList<int> pieces;
    // Exact debug lines logged during the call, in order.
    QStringList log;
};

// Attribute get: header 16, Uid 4, then an empty value plus 4 checksum bytes and 4 end-flag bytes.
const QList<int> kGetPieces{16, 4, 8};
// Attribute set with a 4-byte value: header, Uid, then 4 value bytes + 8.
const QList<int> kSetPieces4{16, 4, 12};

// An attribute get logs its Uid and an empty data= field.
QString getLine(const char* uidText)
{
    return QStringLiteral("CmdSender::sendPacket() command=2 uid=%1 dataLength=0 data=")
        .arg(QLatin1String(uidText));
}

// Attributes that carry secrets are logged with their length and no data= field.
QString secretLine(int type, const char* uidText, int length)
{
    return QStringLiteral("CmdSender::sendPacket() command=%1 uid=%2 dataLength=%3")
        .arg(type)
        .arg(QLatin1String(uidText))
        .arg(length);
}

const QVector<Operation>& operations()
{
    // In every control frame here, the checksum slot holds the low byte of the payload's byte sum
    // with zeros above it, e.g. code 3 + preset 42 = 45 = 0x2d. Attribute frames have zero in that
    // slot. The length field is payload + 8, e.g. 4 + 8 = 0x0c.
    static const QVector<Operation> table = {
        {"sendGetHardwareCfgCommand",
         [](ICmdSender& s) { s.sendGetHardwareCfgCommand(); },
         hexBytes("02aa01aa 0c000000 0300 0000 00000000 1800 0000 18000000 23011111"),
         {28},
         {"CmdSender::sendGetHardwareCfgCommand()"}},
        {"sendGetValidPresetsCommand",
         [](ICmdSender& s) { s.sendGetValidPresetsCommand(); },
         hexBytes("02aa01aa 0c000000 0300 0000 00000000 1300 0000 13000000 23011111"),
         {28},
         {"CmdSender::sendGetValidPresetsCommand()"}},
        {"sendGetPresetAttributesCommand",
         [](ICmdSender& s) { s.sendGetPresetAttributesCommand(42); },
         hexBytes("02aa01aa 10000000 0300 0000 00000000 0300 0000 2a000000 2d000000 23011111"),
         {32},
         {}},
        {"sendHeartBeatCommand",
         [](ICmdSender& s) { s.sendHeartBeatCommand(); },
         hexBytes("02aa01aa 0c000000 0300 0000 00000000 0100 0000 01000000 23011111"),
         {28},
         {}},
        {"sendGetAllPresetNameCommand",
         [](ICmdSender& s) { s.sendGetAllPresetNameCommand(); },
         hexBytes("02aa01aa 0c000000 0300 0000 00000000 1200 0000 12000000 23011111"),
         {28},
         {"CmdSender::sendGetAllPresetNameCommand()"}},
        {"sendSetPresetParaCommand",
         [](ICmdSender& s) { s.sendSetPresetParaCommand(presetPara()); },
         hexBytes("02aa01aa 20000000 0300 0000 00000000 0200 0000"
                  "4c697665 000000000000000000000000 07000000 99000000 23011111"),
         {48},
         {"CmdSender::sendSetPresetParaCommand() 4c69766500000000000000000000000007000000"}},
        {"sendSetPresetParaCommand empty",
         [](ICmdSender& s) { s.sendSetPresetParaCommand(QByteArray()); },
         hexBytes("02aa01aa 0c000000 0300 0000 00000000 0200 0000 02000000 23011111"),
         {28},
         {"CmdSender::sendSetPresetParaCommand() "}},
        {"sendSetHardWareCommand",
         [](ICmdSender& s) {
             // 4-byte code 0x17 + 136-byte record + 8 = 148 = 0x94. The checksum: 0x17 + 'A' 'B'
             // (131) + mode 2 + 'p' 'w' (231) + lock 1 + 4+3+2+1 = 398 = 0x18e, sent as 8e.
             const DeviceHardwareConfig config = hardwareConfig();
             s.sendSetHardWareCommand(&config);
         },
         hexBytes("02aa01aa 94000000 0300 0000 00000000 1700 0000 4142") + zeros(14) +
             hexBytes("00000000 00000000 02000000 00000000 7077") + zeros(14) + zeros(40) +
             hexBytes("00000000 01000000") + zeros(32) + hexBytes("04030201 00000000") +
             hexBytes("8e000000 23011111"),
         {164},
         {"CmdSender::sendSetHardWareCommand()"}},
        {"sendSetPresetInfoCommand",
         [](ICmdSender& s) {
             // Sum: code 0x16 (22) + "Show" 417 + 3 + "adm1" 355 + "dev2" 369 + 1+2+3 = 1172 =
             // 0x494, sent as 94.
             const QByteArray data = presetInfoAndAccess();
             s.sendSetPresetInfoCommand(data.constData());
         },
         hexBytes("02aa01aa 50000000 0300 0000 00000000 1600 0000") + presetInfoAndAccess() +
             hexBytes("94000000 23011111"),
         {96},
         {}},
        {"sendRestorePresetCommand",
         [](ICmdSender& s) {
             // Length 4 + 1428 + 8 = 1440 = 0x5a0. Sum: 20 + mask 170 + "P1" 129 + 7 + mode 1 +
             // 0x89 137 + 0x6a 106 = 570 = 0x23a, sent as 3a.
             const DevicePresetAttributes preset = presetRecord();
             s.sendRestorePresetCommand(&preset);
         },
         hexBytes("02aa01aa a0050000 0300 0000 00000000 1400 0000 0a100090 5031") + zeros(14) +
             hexBytes("07000000") + zeros(48) + hexBytes("01000000") + zeros(1348) + hexBytes("0000 89 6a") +
             hexBytes("3a000000 23011111"),
         {1456},
         {}},
        {"sendUpgradeRequestCmd",
         [](ICmdSender& s) {
             // A request of 50 bytes is cut to 48 (0..47); the sum 9 + 1128 = 1137 = 0x471 gives
             // 71. The next row pads 10 bytes to 48 with zeros and logs that.
             QByteArray request;
             for (int i = 0; i < 50; ++i)
                 request.append(char(i));
             s.sendUpgradeRequestCmd(request);
         },
         hexBytes("02aa01aa 3c000000 0300 0000 00000000 0900 0000"
                  "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
                  "202122232425262728292a2b2c2d2e2f 71000000 23011111"),
         {76},
         {"CmdSender::sendUpgradeRequestCmd()"}},
        {"sendUpgradeRequestCmd short",
         [](ICmdSender& s) { s.sendUpgradeRequestCmd(hexBytes("00010203040506070809")); },
         hexBytes("02aa01aa 3c000000 0300 0000 00000000 0900 0000 00010203040506070809") + zeros(38) +
             hexBytes("36000000 23011111"),
         {76},
         {"CmdSender::sendUpgradeRequestCmd()",
          "CmdSender::sendUpgradeRequestCmd(): request has 10 of 48 bytes, the rest is sent as zero"}},
        {"sendUpgradePackageCmd",
         [](ICmdSender& s) { s.sendUpgradePackageCmd(hexBytes("01000000 0300 000a abbcc0")); },
         hexBytes(
             "02aa01aa 17000000 0300 0000 00000000 0b00 0000 01000000 0300 000a abbcc0 40000000 23011111"),
         {39},
         {}},
        {"sendSetAttribute",
         [](ICmdSender& s) { s.sendSetAttribute(Uid(7, 0, 0, 0), kFloatOne, 4); },
         hexBytes("02aa01aa 10000000 0100 0000 00000000 07000000 0000803f 00000000 23011111"),
         kSetPieces4,
         {"CmdSender::sendPacket() command=1 uid=XV_ENVCMD_INPUT_LEVEL 0 0 0 dataLength=4 data=00 00 80 3f"}},
        {"sendGetAttribute index 300",
         [](ICmdSender& s) { s.sendGetAttribute(Uid(8, 1, 300, 3)); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 08012c03 00000000 23011111"),
         kGetPieces,
         {getLine("XV_ENVCMD_INPUT_EQ 1 44 3")}},
        {"sendSynDeviceInit",
         [](ICmdSender& s) { s.sendSynDeviceInit(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 19000000 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendSynDeviceInit()", secretLine(2, "XV_ENVCMD_DEV_PRM_SYNC 0 0 0", 0)}},
        {"sendSetDeviceUserModePassword",
         [](ICmdSender& s) { s.sendSetDeviceUserModePassword(kPassword, 4); },
         hexBytes("02aa01aa 10000000 0100 0000 00000000 18000000 50773134 00000000 23011111"),
         kSetPieces4,
         {"CmdSender::sendSetDeviceUserModePassword()", secretLine(1, "XV_ENVCMD_USERPASSWORD 0 0 0", 4)}},
        {"sendSetDeviceAdminModePassword",
         [](ICmdSender& s) { s.sendSetDeviceAdminModePassword(kPassword, 4); },
         hexBytes("02aa01aa 10000000 0100 0000 00000000 18000001 50773134 00000000 23011111"),
         kSetPieces4,
         {"CmdSender::sendSetDeviceAdminModePassword()", secretLine(1, "XV_ENVCMD_USERPASSWORD 0 0 1", 4)}},
        {"sendSetDeviceDeveloperModePassword",
         [](ICmdSender& s) { s.sendSetDeviceDeveloperModePassword(kPassword, 4); },
         hexBytes("02aa01aa 10000000 0100 0000 00000000 18000002 50773134 00000000 23011111"),
         kSetPieces4,
         {"CmdSender::sendSetDeviceDeveloperModePassword()",
          secretLine(1, "XV_ENVCMD_USERPASSWORD 0 0 2", 4)}},
        {"sendConfirmDeviceUserModePassword",
         [](ICmdSender& s) { s.sendConfirmDeviceUserModePassword(kPassword, 4); },
         hexBytes("02aa01aa 10000000 0100 0000 00000000 18000100 50773134 00000000 23011111"),
         kSetPieces4,
         {"CmdSender::sendConfirmDeviceUserModePassword()",
          secretLine(1, "XV_ENVCMD_USERPASSWORD 0 1 0", 4)}},
        {"sendConfirmDeviceAdminModePassword",
         [](ICmdSender& s) { s.sendConfirmDeviceAdminModePassword(kPassword, 4); },
         hexBytes("02aa01aa 10000000 0100 0000 00000000 18000101 50773134 00000000 23011111"),
         kSetPieces4,
         {"CmdSender::sendConfirmDeviceAdminModePassword()",
          secretLine(1, "XV_ENVCMD_USERPASSWORD 0 1 1", 4)}},
        {"sendConfirmDeviceDeveloperModePassword",
         [](ICmdSender& s) { s.sendConfirmDeviceDeveloperModePassword(kPassword, 4); },
         hexBytes("02aa01aa 10000000 0100 0000 00000000 18000102 50773134 00000000 23011111"),
         kSetPieces4,
         {"CmdSender::sendConfirmDeviceDeveloperModePassword()",
          secretLine(1, "XV_ENVCMD_USERPASSWORD 0 1 2", 4)}},
        {"sendClearAllUserPresetsCommand",
         [](ICmdSender& s) { s.sendClearAllUserPresetsCommand(); },
         hexBytes("02aa01aa 0c000000 0300 0000 00000000 0e00 0000 0e000000 23011111"),
         {28},
         {}},
        {"sendClearAllFactoryPresetsCommand",
         [](ICmdSender& s) { s.sendClearAllFactoryPresetsCommand(); },
         hexBytes("02aa01aa 0c000000 0300 0000 00000000 0f00 0000 0f000000 23011111"),
         {28},
         {}},
        {"sendRecallPresetCommand",
         [](ICmdSender& s) { s.sendRecallPresetCommand(5); },
         hexBytes("02aa01aa 10000000 0300 0000 00000000 0400 0000 05000000 09000000 23011111"),
         {32},
         {}},
        {"sendClickCommand true",
         [](ICmdSender& s) { s.sendClickCommand(true); },
         hexBytes("02aa01aa 10000000 0300 0000 00000000 1100 0000 01000000 12000000 23011111"),
         {32},
         {}},
        {"sendClickCommand false",
         [](ICmdSender& s) { s.sendClickCommand(false); },
         hexBytes("02aa01aa 10000000 0300 0000 00000000 1100 0000 00000000 11000000 23011111"),
         {32},
         {}},
        {"sendGetUserPassword",
         [](ICmdSender& s) { s.sendGetUserPassword(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 18000000 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetUserPassword()", secretLine(2, "XV_ENVCMD_USERPASSWORD 0 0 0", 0)}},
        {"sendGetIsPowerOff",
         [](ICmdSender& s) { s.sendGetIsPowerOff(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 13000002 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetIsPowerOff()", getLine("//19XV_ENVCMD_DEVCFG//19 0 0 2")}},
        {"sendGetOperatingMode",
         [](ICmdSender& s) { s.sendGetOperatingMode(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 05000000 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetOperatingMode()", getLine("//5XV_ENVCMD_MODEAES//5 0 0 0")}},
        {"sendGetParaCmdByKey",
         [](ICmdSender& s) { s.sendGetParaCmdByKey(QStringLiteral("Input1LevelControl")); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 07000000 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetParaCmdByKey()", getLine("XV_ENVCMD_INPUT_LEVEL 0 0 0")}},
        {"sendGetParaCmdByKey unknown key",
         [](ICmdSender& s) { s.sendGetParaCmdByKey(QStringLiteral("NoSuchKey")); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 00000000 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetParaCmdByKey()", getLine(" 0 0 0")}},
        {"sendGetLockStatus",
         [](ICmdSender& s) { s.sendGetLockStatus(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 13000001 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetLockStatus()", getLine("//19XV_ENVCMD_DEVCFG//19 0 0 1")}},
        {"sendGetCurrentUserMode",
         [](ICmdSender& s) { s.sendGetCurrentUserMode(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 17000000 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetCurrentUserMode()", getLine("XV_ENVCMD_SWITCH_USER 0 0 0")}},
        {"sendGetAdminAccessRights",
         [](ICmdSender& s) { s.sendGetAdminAccessRights(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 13000208 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetAdminAccessRights()", getLine("//19XV_ENVCMD_DEVCFG//19 0 2 8")}},
        {"sendGetUserAccessRights",
         [](ICmdSender& s) { s.sendGetUserAccessRights(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 13000108 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetUserAccessRights()", getLine("//19XV_ENVCMD_DEVCFG//19 0 1 8")}},
        {"sendGetLockAccessRights",
         [](ICmdSender& s) { s.sendGetLockAccessRights(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 13000008 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetLockAccessRights()", getLine("//19XV_ENVCMD_DEVCFG//19 0 0 8")}},
        {"sendGetDeviceName",
         [](ICmdSender& s) { s.sendGetDeviceName(); },
         hexBytes("02aa01aa 0c000000 0200 0000 00000000 1b000000 00000000 23011111"),
         kGetPieces,
         {"CmdSender::sendGetDeviceName()", getLine("XV_ENVCMD_DEVICE_NAME 0 0 0")}},
    };
    // Built once on first use; the test rows hold references into it.
    return table;
}

// Finds a row by name; qFatal ends the run if none matches.
const Operation& operation(const QString& name)
{
    for (const Operation& op : operations()) {
        if (name == QLatin1String(op.name))
            return op;
    }
    qFatal("no operation %s", qPrintable(name));
}

// One data row per table entry, in table order.
void addOperationRows()
{
    QTest::addColumn<QString>("name");
    for (const Operation& op : operations())
        QTest::newRow(op.name) << QString::fromLatin1(op.name);
}

} // namespace

class TestCmdSender : public QObject
{
    Q_OBJECT
private slots:
    void framesPiecesAndLog_data() { addOperationRows(); }
    void framesPiecesAndLog()
    {
        QFETCH(QString, name);
        const Operation& op = operation(name);
        RecordingLink link;
        // UidTable::instance() supplies the names seen in the uid= part of each log line.
        CmdSender sender(&link, UidTable::instance());
        QStringList log;
        {
            // Scoped so that only the call's own debug lines are compared.
            MessageLog capture(MessageLog::Quiet);
            op.call(sender);
            log = capture.lines();
        }
        // Compared as spaced hex so a mismatch shows which byte differs.
        QCOMPARE(link.sent.toHex(' '), op.expected.toHex(' '));
        QCOMPARE(link.sizes(), op.pieces);
        QCOMPARE(log, op.log);
    }

    // The proxy reaches the same operation of its target with the same arguments.
    void proxyForwards_data() { addOperationRows(); }
    // With no target set, the proxy must send and log nothing; once the target is set, the same
    // call must give the same bytes.
    void proxyForwards()
    {
        QFETCH(QString, name);
        const Operation& op = operation(name);
        RecordingLink link;
        CmdSender sender(&link, UidTable::instance());
        UiCmdSenderProxy proxy;
        {
            MessageLog capture(MessageLog::Quiet);
            op.call(proxy);
            QVERIFY(capture.lines().isEmpty());
        }
        QVERIFY(link.pieces.isEmpty());

        proxy.setCmdSender(&sender);
        MessageLog capture(MessageLog::Quiet);
        op.call(proxy);
        QCOMPARE(link.sent.toHex(' '), op.expected.toHex(' '));
    }

    // Every operation over a real connection: the unit gets exactly the bytes, in order.
    void framesOverTcp()
    {
        // A SimulatedUnit listens locally and records what a NetworkController sends after it
        // connects.
        zortest::SimulatedUnit unit;
        QVERIFY(unit.listen());
        NetworkController link(zortest::SimulatedUnit::address(), unit.port());
        // A long heartbeat interval keeps extra frames from reaching the unit during the test; the
        // exact byte and frame-count checks depend on that.
        link.setHeartbeatInterval(600000);
        QSignalSpy connected(&link, &NetworkController::deviceConnected);
        link.connectClient();
        QVERIFY(connected.wait(zortest::timeout(5000)));
        // Both sides must see the connection before anything is sent.
        QVERIFY(unit.waitForConnected());

        QByteArray expected;
        {
            MessageLog capture(MessageLog::Quiet);
            for (const Operation& op : operations()) {
                op.call(*link.cmdSender());
                expected += op.expected;
            }
        }
        // Waits until at least as many bytes as expected have arrived, then compares them all, so
        // a stray extra frame also fails.
        QVERIFY(QTest::qWaitFor([&]() { return unit.receivedBytes().size() >= expected.size(); },
                                zortest::timeout(5000)));
        QCOMPARE(unit.receivedBytes().toHex(' '), expected.toHex(' '));
        // The unit must split the stream into one frame per operation.
        QCOMPARE(unit.frames().size(), operations().size());
    }

    // Password values reach the unit but never the log, neither as text nor as hex.
    void passwordBytesNeverLogged()
    {
        // Twelve bytes, so each secret-bearing attribute frame logs dataLength=12.
        const QByteArray secret("Zq7#secretPW");
        const auto* bytes = reinterpret_cast<const uint8_t*>(secret.constData());
        const int length = secret.size();

        RecordingLink link;
        CmdSender sender(&link, UidTable::instance());
        MessageLog capture(MessageLog::Quiet);
        sender.sendSetDeviceUserModePassword(bytes, length);
        sender.sendSetDeviceAdminModePassword(bytes, length);
        sender.sendSetDeviceDeveloperModePassword(bytes, length);
        sender.sendConfirmDeviceUserModePassword(bytes, length);
        sender.sendConfirmDeviceAdminModePassword(bytes, length);
        sender.sendConfirmDeviceDeveloperModePassword(bytes, length);
        // Set by address: the preset passwords, the mode passwords (also through an
        // index that only matches on the wire) and the records that hold passwords.
        for (const Uid& uid : {Uid(21, 0, 0, 0), Uid(21, 0, 1, 0), Uid(24, 0, 0, 2), Uid(24, 0, 257, 1),
                               Uid(2, 0, 0, 0), Uid(25, 0, 0, 0)})
            sender.sendSetAttribute(uid, bytes, length);

        // The hardware, restore and preset-info records each hold the secret inside a larger
        // record; offset 20 of the info/access bytes is the first access password.
        DeviceHardwareConfig config;
        TextField::assign(config.modes.admin.password, secret);
        sender.sendSetHardWareCommand(&config);
        DevicePresetAttributes preset;
        TextField::assign(preset.access.adminPassword, secret);
        sender.sendRestorePresetCommand(&preset);
        QByteArray infoAndAccess(68, '\0');
        infoAndAccess.replace(20, secret.size(), secret);
        sender.sendSetPresetInfoCommand(infoAndAccess.constData());

        const QStringList log = capture.lines();
        // Six password calls + six attribute sets = 12 packet lines, each with its length but
        // without data=.
        QCOMPARE(log.filter(QStringLiteral("CmdSender::sendPacket()")).size(), 12);
        QCOMPARE(log.filter(QStringLiteral("dataLength=12")).size(), 12);
        const QString joined = log.join(QLatin1Char('\n'));
        QVERIFY(!joined.contains(QLatin1String("data=")));
        QVERIFY(!joined.contains(QString::fromLatin1(secret)));
        QVERIFY(!joined.contains(QString::fromLatin1(secret.toHex()), Qt::CaseInsensitive));
        QVERIFY(!joined.contains(QString::fromLatin1(secret.toHex(' ')), Qt::CaseInsensitive));
        // The value itself did go out, 15 frames in all.
        QVERIFY(link.sent.contains(secret));
        // 12 attribute frames + 3 record frames = 15 begin flags on the link.
        QCOMPARE(link.sent.count(hexBytes("02aa01aa")), 15);
    }
};

ZOR_TEST_MAIN(TestCmdSender)
#include "tst_cmdsender.moc"
