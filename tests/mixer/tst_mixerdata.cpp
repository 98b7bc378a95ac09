/*
 * Checks MixerData, the record behind the mixer window. It covers the values the record holds
 * after construction, which fields reset() restores and which it keeps, how the preset and unit
 * rights words become one effective word per mode and lock, and the window's place on the data
 * path. Every slot but the last builds its own MixerData on the stack. The last slot uses the
 * MixerWindow and AppContext instances, sends values in through the application's
 * IUiDataController and reads them back from the window's record. words() packs nine fields into
 * one string, so a single comparison shows where construction and reset differ.
 */
#include "MessageLog.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "mixer/MixerWindow.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/MixerDataController.h"
#include "store/DeviceInfo.h"
#include "store/IUiDataController.h"
#include "store/MixerGlobals.h"

namespace {

// The words of the record that differ between construction and reset.
QString words(const MixerData& d)
{
    // The first arg call fills %1 and each later call fills the next lowest placeholder. The three
    // unit rights words print in unpadded hexadecimal, so a word of all ones reads "ffffffff". The
    // final two-string arg fills %8 and %9 together with the address and the mask.
    const DeviceSystemConfigData& c = d.deviceSystemConfigData;
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(c.readOnlyPresetRange)
        .arg(c.lockedAcessRights, 0, 16)
        .arg(c.userAccessRights, 0, 16)
        .arg(c.adminAccessRights, 0, 16)
        .arg(c.presetLockedAcessRights)
        .arg(c.presetUserAccessRights)
        .arg(c.presetAdminAccessRights)
        .arg(c.ipAddress, c.subnetMask);
}

} // namespace

// The mixer window's record: defaults at construction and reset, the access-rights
// rules, and its place on the user-interface data path.
class TestMixerData : public QObject
{
    Q_OBJECT
private slots:
    void constructorDefaults()
    {
        MixerData d;
        // Construction gives a read-only preset range of 1 and rights words of 0, while reset
        // gives 0 and all ones, so the same helper tells the two states apart.
        QCOMPARE(words(d), QString("1 0 0 0 0 0 0 0.0.0.0 255.255.255.0"));
        // The five unsigned fields are summed so that one comparison against 0u stands for all of
        // them being zero.
        QCOMPARE(d.deviceSystemConfigData.displayMode + d.deviceSystemConfigData.lockUnit +
                     d.deviceSystemConfigData.powerOnPreset + d.deviceSystemConfigData.autoPowerDown +
                     d.deviceSystemConfigData.isManually,
                 0u);
        QVERIFY(d.inputMixerData.analog1Channel1Name.isEmpty() && d.levelsData.output2Name.isEmpty());
        QVERIFY(d.mixerTopPanelData.deviceName.isEmpty() && d.mixerTopPanelData.currentPresetName.isEmpty());
        // The operating mode starts true while every other top panel flag checked here starts
        // false.
        QVERIFY(d.mixerTopPanelData.operatingMode);
        QVERIFY(!d.inputLink && !d.outputLink && !d.output1Mute && !d.output2Mute);
        QVERIFY(d.userModePassword.isEmpty() && d.adminModePassword.isEmpty() &&
                d.developerModePassword.isEmpty());
        // Mode 0 is the user mode, as the rows of presetAccess_data use it.
        QCOMPARE(d.accessRightsResolver.mode(), 0);
        // No unit is attached yet, and reset reads deviceInfo to choose the limiter model.
        QCOMPARE(d.deviceInfo, nullptr);
        // Both limiters for the larger model at 4 ohm, threshold clamped to its maximum.
        for (const LimiterThresholdCalculator* l : {&d.output1Limiter, &d.output2Limiter}) {
            QCOMPARE(l->ohm(), 4.0);
            QCOMPARE(l->maxWatt(), 1200.0);
            // The threshold in dBu starts at the limiter's own maximum for 4 ohm and 1200 W.
            QCOMPARE(l->dBu(), l->maxDbu());
        }
        QCOMPARE(d.compressorData.output1.ratio, 20.0);
        QCOMPARE(d.eqTabParameters[3].frequency(9), 20000);
        // These construction values differ from reset, which leaves crossover band 0 at 19.
        QCOMPARE(d.xoverData.frequency(1), 20001);
    }

    void resetDefaults_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<double>("limiterMaxWatt");
        // The unit type chooses the limiter power that reset applies: type 1 gives 600 W and type
        // 2 gives 1200 W.
        QTest::newRow("ZOR-ONE") << 1 << 600.0;
        QTest::newRow("ZOR-TWO") << 2 << 1200.0;
    }
    void resetDefaults()
    {
        QFETCH(int, deviceType);
        QFETCH(double, limiterMaxWatt);
        // info lives on the stack and d stores only its address, so d must not be used after info
        // goes out of scope.
        DeviceInfo info;
        info.deviceType = quint16(deviceType);
        MixerData d;
        d.deviceInfo = &info;
        // Every field below is moved away from its reset value, so each later check shows whether
        // reset restores it or keeps it.
        d.mixerTopPanelData.deviceName = QStringLiteral("Rack");
        d.mixerTopPanelData.temperature = 40;
        d.userModePassword = QStringLiteral("u");
        d.changePasswordStatus = 5;
        d.inputLink = d.output2Mute = true;
        d.accessRightsResolver.setMode(1);
        d.setAdminAccessRights(0x5);
        d.deviceSystemConfigData.presetAdminPassword = QStringLiteral("p");
        d.deviceSystemConfigData.firmwareVersion = QStringLiteral("1.2");
        d.output1Limiter.setReleaseTime(99);
        d.eqTabParameters[2].setDBgain(0, 6.0);
        d.xoverData.setFrequency(0, 100);
        d.compressorData.input1.ratio = 2.0;
        d.levelsData.input1Mute = true;

        // reset() re-derives both limiters from info's type but keeps the release time set above.
        d.reset();

        // After reset the range is 0, the three unit words are all ones, the preset locked word is
        // 0 and the preset user and admin words are 3.
        QCOMPARE(words(d), QString("0 ffffffff ffffffff ffffffff 0 3 3 0.0.0.0 255.255.255.0"));
        QVERIFY(d.deviceSystemConfigData.presetAdminPassword.isEmpty());
        QVERIFY(d.deviceSystemConfigData.firmwareVersion.isEmpty());
        QCOMPARE(d.mixerTopPanelData.currentPresetName, QString("Empty"));
        QCOMPARE(d.mixerTopPanelData.currentPresetIndex, 0);
        QCOMPARE(d.mixerTopPanelData.temperature, 0);
        QVERIFY(d.mixerTopPanelData.operatingMode && !d.mixerTopPanelData.aesToAnalog &&
                !d.mixerTopPanelData.isPowerOff);
        QVERIFY(!d.inputLink && !d.outputLink && !d.output1Mute && !d.output2Mute);
        QCOMPARE(d.inputMixerData.analog1LevelControl2, -80.0);
        QVERIFY(!d.levelsData.input1Mute);
        QCOMPARE(d.levelsData.output1Name, QString("Default"));
        QCOMPARE(d.compressorData.input1.ratio, 5.0);
        QCOMPARE(d.eqTabParameters[2].dBgain(0), 0.0);
        QCOMPARE(d.xoverData.frequency(0), 19);
        for (const LimiterThresholdCalculator* l : {&d.output1Limiter, &d.output2Limiter}) {
            QCOMPARE(l->maxWatt(), limiterMaxWatt);
            QCOMPARE(l->ohm(), 4.0);
        }
        QCOMPARE(d.output1Limiter.releaseTime(), 99);
        // Kept: the unit's name, its identity, the mode passwords, the last password
        // answer and the resolver (recomputed only when the window sets the mode).
        QCOMPARE(d.mixerTopPanelData.deviceName, QString("Rack"));
        QCOMPARE(d.deviceInfo, &info);
        QCOMPARE(d.userModePassword, QString("u"));
        QCOMPARE(d.changePasswordStatus, 5);
        QCOMPARE(d.accessRightsResolver.mode(), 1);
        QCOMPARE(d.accessRightsResolver.rights(), 0x5u);
        // reset changed the admin word to all ones without touching the resolver, which still
        // holds the old 0x5. Setting the same mode again recomputes it from the record.
        d.accessRightsResolver.setMode(1);
        QCOMPARE(d.accessRightsResolver.rights(), 0xFFFFFFFFu);
    }

    void resetWithoutUnitUsesTheLargerModel()
    {
        // With deviceInfo still null, reset picks the 1200 W limiter, as a type 2 unit does.
        MixerData d;
        d.reset();
        QCOMPARE(d.output1Limiter.maxWatt(), 1200.0);
    }

    void presetAccess_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<uint>("effective");
        QTest::addColumn<bool>("input");
        QTest::addColumn<bool>("output");
        // preset words: locked 2 (outputs), user 1 (inputs), admin 0
        QTest::newRow("user") << 0 << false << 1u << true << false;
        // Admin mode takes the admin word 0, which opens neither channel group, while developer
        // mode ignores the preset words and gets all ones.
        QTest::newRow("admin") << 1 << false << 0u << false << false;
        QTest::newRow("developer") << 2 << false << 0xFFFFFFFFu << true << true;
        QTest::newRow("user locked") << 0 << true << 2u << false << true;
        // When the unit is locked, the locked word 2 wins even in developer mode.
        QTest::newRow("developer locked") << 2 << true << 2u << false << true;
    }
    void presetAccess()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(uint, effective);
        QFETCH(bool, input);
        QFETCH(bool, output);
        MixerData d;
        d.deviceSystemConfigData.presetLockedAcessRights = 2;
        d.deviceSystemConfigData.presetUserAccessRights = 1;
        d.deviceSystemConfigData.presetAdminAccessRights = 0;
        d.accessRightsResolver.setMode(mode);
        // setLocked also mirrors the lock into lockUnit as 1 or 0.
        d.setLocked(locked);
        QCOMPARE(d.deviceSystemConfigData.lockUnit, locked ? 1u : 0u);
        QCOMPARE(d.effectivePresetAccessRights(), effective);
        QCOMPARE(d.isInputChannelAccessible(), input);
        QCOMPARE(d.isOutputChannelAccessible(), output);
    }

    void unitRightsSettersRecompute()
    {
        MixerData d;
        // Each unit-word setter recomputes the resolver for the current mode: 0x21 in user mode,
        // 0x42 after switching to admin, and 0x8 once locked. The getters then read back all three
        // stored words unchanged.
        d.setUserAccessRights(0x21);
        QCOMPARE(d.accessRightsResolver.rights(), 0x21u);
        d.accessRightsResolver.setMode(1);
        d.setAdminAccessRights(0x42);
        QCOMPARE(d.accessRightsResolver.rights(), 0x42u);
        d.setLockedAcessRights(0x8);
        d.setLocked(true);
        QCOMPARE(d.accessRightsResolver.rights(), 0x8u);
        QCOMPARE(d.lockedAcessRights(), 0x8u);
        QCOMPARE(d.userAccessRights(), 0x21u);
        QCOMPARE(d.adminAccessRights(), 0x42u);
    }

    // The window's controller is the one the data path tells and the one behind the
    // link and mute globals: a value the shown unit reports lands in the record.
    void windowRegistersItsController()
    {
        // Uses the window instance, so the globals checked below must point at this controller
        // through both of its interfaces.
        MixerWindow* window = MixerWindow::instance();
        MixerDataController* controller = window->mixerDataController();
        QVERIFY(controller);
        QCOMPARE(linkController, static_cast<ILinkController*>(controller));
        QCOMPARE(outputMuteController, static_cast<IOutputMuteController*>(controller));

        // Values enter by key and raw bytes through the application's UI data controller; finding
        // them in the window's record proves that path ends at this window's controller.
        IUiDataController* ui = AppContext::instance()->uiDataController();
        const QByteArray one = QByteArray::fromHex("01000000");
        ui->onAttributeChanged(QStringLiteral("Output2Mute"), one.constData(), one.size());
        ui->onAttributeChanged(QStringLiteral("OutputLink"), one.constData(), one.size());
        const QByteArray range = QByteArray::fromHex("0c000000");
        ui->onAttributeChanged(QStringLiteral("ReadOnlyPresetRange"), range.constData(), range.size());
        // The version text is sent with its terminating zero byte counted in the size.
        const QByteArray version = QByteArray("2.15") + '\0';
        ui->onAttributeChanged(QStringLiteral("FirmwareVersion"), version.constData(), version.size());

        const MixerData* d = window->mixerData();
        QVERIFY(d->output2Mute);
        // The free functions answer through the registered controller, so they agree with the
        // record's flags.
        QVERIFY(isOutput2Muted());
        QVERIFY(!isOutput1Muted());
        QVERIFY(isOutputLinked());
        QCOMPARE(d->deviceSystemConfigData.readOnlyPresetRange, 12u);
        QCOMPARE(d->deviceSystemConfigData.firmwareVersion, QString("2.15"));
    }
};

ZOR_TEST_MAIN(TestMixerData)
#include "tst_mixerdata.moc"
