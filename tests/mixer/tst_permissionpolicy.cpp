/*
 * Checks how the single mixer window applies its permission policy: which menu entries show, which
 * top-panel widgets are enabled, the title suffix, the factory-file action text, and which tab
 * pages and channel controls can be used. One connected unit is shown for the whole run. Each row
 * builds a State and passes it to apply, which writes it into the window's MixerData record, sets
 * the output link and mode, and calls refreshModeAndRights. The results are then read back from
 * the window's UI. Because every row shares one window, cleanupTestCase clears the output link and
 * the current device afterwards.
 */
#include "ShownUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "mixer/MixerWindow.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "store/ILinkController.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QMenu>

using zortest::ConnectedUnit;

// The mixer window's menus, widgets, pages and title by the unit's mode, lock, rights
// and operating mode.
class TestPermissionPolicy : public QObject
{
    Q_OBJECT

    struct State
    {
        // Mode number given to the rights resolver; USER_MODE unless a row sets it.
        int mode = USER_MODE;
        bool locked = false;
        uint32_t rights = 0;       // the word of the mode (or the locked word)
        uint32_t presetRights = 3; // the preset word of the mode (or the locked one)
        // Written to the top panel's operatingMode; true is the stereo layout, false the 2-way one
        // in the pages rows.
        bool stereo = true;
        // Handed to the global link controller rather than stored in the record.
        bool outputLinked = false;
    };

    // Puts the state into the window's record and applies the policy.
    static void apply(const State& state)
    {
        // One value is written to all three rights words and another to all three preset words.
        // Whichever word the policy picks for the mode and lock therefore holds the row's value,
        // which is why State keeps only one of each.
        MixerWindow* window = MixerWindow::instance();
        MixerData* data = window->mixerData();
        DeviceSystemConfigData& config = data->deviceSystemConfigData;
        config.lockUnit = state.locked ? 1 : 0;
        config.lockedAcessRights = config.userAccessRights = config.adminAccessRights = state.rights;
        config.presetLockedAcessRights = config.presetUserAccessRights = config.presetAdminAccessRights =
            state.presetRights;
        data->mixerTopPanelData.operatingMode = state.stereo;
        linkController->setOutputLinked(state.outputLinked);
        // The policy is applied by refreshModeAndRights, so it must come after every field above
        // is written and the mode is set.
        data->accessRightsResolver.setMode(state.mode);
        window->refreshModeAndRights();
    }

    // Every entry the policy guards, by name, with its visibility.
    static QStringList visibleEntries()
    {
        // The order of this list fixes the order of the names compared in menusAndTitle, so each
        // row lists its visible entries in this order.
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        const QList<QAction*> entries = {
            ui->openAction,
            ui->saveAction,
            ui->loadFactoryFileAction,
            ui->backupPresetsAction,
            ui->restorePresetsAction,
            ui->menuFile->menuAction(),
            ui->passwordMenu->menuAction(),
            ui->accessRightsMenu->menuAction(),
            ui->changePasswordAction,
            ui->networkSettingsAction,
            ui->powerOnPresetAction,
            ui->readOnlyPresetRangeAction,
            ui->autoPowerDownAction,
            ui->configurLockedAccessRightsAction,
            ui->configurUserAccessRightsAction,
            ui->configurAdminAccessRightsAction,
            ui->configurAccessRightsMenu->menuAction(),
            ui->lockUnitAction,
            ui->firmwareUpdateAction,
            ui->presetMenu->menuAction(),
        };
        QStringList names;
        for (QAction* action : entries) {
            if (action->isVisible())
                names << (action->menu() ? action->menu()->objectName() : action->objectName());
        }
        return names;
    }

    // Reports which of the four top-panel widgets are not disabled on their own, in this order.
    // WA_ForceDisabled marks a widget switched off itself rather than through a disabled parent,
    // so a parent's state does not affect the result.
    static QStringList enabledPanelWidgets()
    {
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        QStringList names;
        for (QWidget* widget :
             {static_cast<QWidget*>(ui->deviceNameLineEdit), static_cast<QWidget*>(ui->deviceStoreButton),
              static_cast<QWidget*>(ui->computerStoreButton),
              static_cast<QWidget*>(ui->computerRecallButton)}) {
            if (!widget->testAttribute(Qt::WA_ForceDisabled))
                names << widget->objectName();
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        // One unit named Amp is connected and shown once, and every row works on it.
        m_unit = std::make_unique<ConnectedUnit>(QStringLiteral("Amp"), 2, true);
        MixerWindow::instance()->showDevice(m_unit->device);
    }

    void cleanupTestCase()
    {
        // Undoes the global state the rows change: the output link and the current device.
        linkController->setOutputLinked(false);
        setCurrentDevice(nullptr, AppContext::instance()->uiDataController());
    }

    void menusAndTitle_data()
    {
        // Each row sets mode, lock and one rights word, with the preset word left at 3. Mode 2 is
        // developer, 1 admin and 0 user, matching the title suffixes, and a lock gives the Locked
        // suffix whatever the mode.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<uint>("rights");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("factoryText");

        const QStringList panel = {"deviceNameLineEdit", "deviceStoreButton", "computerStoreButton",
                                   "computerRecallButton"};
        // An unlocked developer sees every guarded entry except the change-password and
        // configure-rights entries, even with a zero rights word. It is the only row where the
        // factory action reads Create Factory File.
        QTest::newRow("developer") << 2 << false << 0u
                                   << QStringList{"openAction",
                                                  "saveAction",
                                                  "loadFactoryFileAction",
                                                  "backupPresetsAction",
                                                  "restorePresetsAction",
                                                  "menuFile",
                                                  "passwordMenu",
                                                  "accessRightsMenu",
                                                  "networkSettingsAction",
                                                  "powerOnPresetAction",
                                                  "readOnlyPresetRangeAction",
                                                  "autoPowerDownAction",
                                                  "lockUnitAction",
                                                  "firmwareUpdateAction",
                                                  "presetMenu"}
                                   << panel << " (Development Mode)"
                                   << "Create Factory File";
        // A lock overrides developer mode: with a zero rights word nothing guarded shows, no panel
        // widget is enabled, and the factory text goes back to Load.
        QTest::newRow("locked developer, no rights")
            << 2 << true << 0u << QStringList{} << QStringList{} << " (Locked)"
            << "Load Factory File";
        // Even with all eleven bits set (0x7FF), a lock keeps the factory load, password, rights,
        // read-only range, lock and preset entries hidden.
        QTest::newRow("locked, every right") << 0 << true << 0x7FFu
                                             << QStringList{"openAction",
                                                            "saveAction",
                                                            "backupPresetsAction",
                                                            "restorePresetsAction",
                                                            "menuFile",
                                                            "networkSettingsAction",
                                                            "powerOnPresetAction",
                                                            "autoPowerDownAction",
                                                            "firmwareUpdateAction"}
                                             << panel << " (Locked)"
                                             << "Load Factory File";
        // A user with no rights still sees changePasswordAction and lockUnitAction.
        QTest::newRow("user, no rights")
            << 0 << false << 0u << QStringList{"changePasswordAction", "lockUnitAction"} << QStringList{}
            << ""
            << "Load Factory File";
        // With every right a user also gets the configure entries for locked rights and their
        // menu, but not those for user or admin rights, and the read-only range and preset menu
        // stay hidden.
        QTest::newRow("user, every right") << 0 << false << 0x7FFu
                                           << QStringList{"openAction",
                                                          "saveAction",
                                                          "loadFactoryFileAction",
                                                          "backupPresetsAction",
                                                          "restorePresetsAction",
                                                          "menuFile",
                                                          "changePasswordAction",
                                                          "networkSettingsAction",
                                                          "powerOnPresetAction",
                                                          "autoPowerDownAction",
                                                          "configurLockedAccessRightsAction",
                                                          "configurAccessRightsMenu",
                                                          "lockUnitAction",
                                                          "firmwareUpdateAction"}
                                           << panel << ""
                                           << "Load Factory File";
        // Bit 0 alone shows open, backup and the file menu, and enables only the computer recall
        // button.
        QTest::newRow("user, load presets only")
            << 0 << false << 0x1u
            << QStringList{"openAction", "backupPresetsAction", "menuFile", "changePasswordAction",
                           "lockUnitAction"}
            << QStringList{"computerRecallButton"} << ""
            << "Load Factory File";
        // Bit 10 (0x400) alone gives a user the same result as no rights at all.
        QTest::newRow("user, change user rights bit")
            << 0 << false << 0x400u << QStringList{"changePasswordAction", "lockUnitAction"} << QStringList{}
            << ""
            << "Load Factory File";
        // For an admin, 0x410 sets bits 4 and 10 and adds the configure entries for locked and
        // user rights and their menu, but no file entries and no enabled panel widgets.
        QTest::newRow("admin, bits 4 and 10")
            << 1 << false << 0x410u
            << QStringList{"changePasswordAction", "configurLockedAccessRightsAction",
                           "configurUserAccessRightsAction", "configurAccessRightsMenu", "lockUnitAction"}
            << QStringList{} << " (Administrator)"
            << "Load Factory File";
        // 0x22 sets bits 1 and 5: save, factory load, restore and the file menu show, and every
        // panel widget except computer recall is enabled.
        QTest::newRow("admin, name and save")
            << 1 << false << 0x22u
            << QStringList{"saveAction", "loadFactoryFileAction", "restorePresetsAction",
                           "menuFile",   "changePasswordAction",  "lockUnitAction"}
            << QStringList{"deviceNameLineEdit", "deviceStoreButton", "computerStoreButton"}
            << " (Administrator)"
            << "Load Factory File";
    }
    void menusAndTitle()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(uint, rights);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, enabled);
        QFETCH(QString, suffix);
        QFETCH(QString, factoryText);

        State state;
        state.mode = mode;
        state.locked = locked;
        state.rights = rights;
        apply(state);

        QCOMPARE(visibleEntries(), visible);
        QCOMPARE(enabledPanelWidgets(), enabled);
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        // The title is the unit name with the device's mac in parentheses, followed by the row's
        // suffix, which is empty for an unlocked user.
        QCOMPARE(MixerWindow::instance()->windowTitle(),
                 QStringLiteral("Amp (%1)").arg(m_unit->device->info().mac) + suffix);
        QCOMPARE(ui->loadFactoryFileAction->text(), factoryText);
        // Entries outside the policy keep the form's visibility.
        QVERIFY(ui->enterPasswordAction->isVisible());
        QVERIFY(!ui->resetAction->isVisible());
        QVERIFY(ui->menuHardware->menuAction()->isVisible());
        for (QWidget* widget :
             {static_cast<QWidget*>(ui->powerOnButton), static_cast<QWidget*>(ui->presetComboBox),
              static_cast<QWidget*>(ui->deviceRecallButton), static_cast<QWidget*>(ui->tabs),
              static_cast<QWidget*>(ui->linkedDevicesComboBox4),
              static_cast<QWidget*>(ui->operatingModeButton3)})
            QVERIFY2(!widget->testAttribute(Qt::WA_ForceDisabled), qPrintable(widget->objectName()));
    }

    // Pages and channel controls by channel access, operating mode and output link.
    void pages_data()
    {
        // Rights stay at 0x7FF, so only the preset word changes between rows. Bit 0 enables input
        // pages 4 and 5, bit 1 enables output pages 6 to 8, and pages 2 and 3 are enabled in every
        // row. The 2-way layout leaves page 5 disabled, and developer mode enables every page even
        // with a zero word.
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("presetRights");
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<bool>("outputLinked");
        QTest::addColumn<QList<int>>("enabledPages");
        QTest::addColumn<bool>("phase2Enabled");

        QTest::newRow("user, input only") << 0 << 1u << true << false << QList<int>{2, 3, 4, 5} << false;
        QTest::newRow("user, input only, 2-way") << 0 << 1u << false << false << QList<int>{2, 3, 4} << false;
        QTest::newRow("user, output only") << 0 << 2u << true << false << QList<int>{2, 3, 6, 7, 8} << true;
        // Linked outputs keep the output pages enabled but disable the second output's phase
        // toggle, which is enabled only when outputs are unlinked.
        QTest::newRow("user, both, outputs linked")
            << 0 << 3u << true << true << QList<int>{2, 3, 4, 5, 6, 7, 8} << false;
        QTest::newRow("user, none") << 0 << 0u << true << false << QList<int>{2, 3} << false;
        QTest::newRow("developer, none")
            << 2 << 0u << true << false << QList<int>{2, 3, 4, 5, 6, 7, 8} << true;
    }
    void pages()
    {
        QFETCH(int, mode);
        QFETCH(uint, presetRights);
        QFETCH(bool, stereo);
        QFETCH(bool, outputLinked);
        QFETCH(QList<int>, enabledPages);
        QFETCH(bool, phase2Enabled);

        State state;
        state.mode = mode;
        // Every rights bit is set so the menu policy stays the same in all rows and only the
        // preset word varies.
        state.rights = 0x7FF;
        state.presetRights = presetRights;
        state.stereo = stereo;
        state.outputLinked = outputLinked;
        apply(state);

        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        QList<int> pages;
        for (int i = 0; i < ui->tabs->count(); ++i) {
            if (ui->tabs->isTabEnabled(i))
                pages << i;
        }
        QCOMPARE(pages, enabledPages);
        // Input and output access are taken from the expected pages, page 4 for input and page 6
        // for output, and the channel controls must follow them.
        const bool input = enabledPages.contains(4);
        const bool output = enabledPages.contains(6);
        auto ownEnabled = [](QWidget* widget) { return !widget->testAttribute(Qt::WA_ForceDisabled); };
        QCOMPARE(ownEnabled(ui->analog1Widget1), input);
        QCOMPARE(ownEnabled(ui->input2LevelSlider), input);
        QCOMPARE(ownEnabled(ui->operatingModeButton1), output);
        QCOMPARE(ownEnabled(ui->operatingModeButton2), output);
        QCOMPARE(ownEnabled(ui->limiter2Widget), output);
        QCOMPARE(ownEnabled(ui->output2PhaseToggleButton), phase2Enabled);
        // The second input row shows in stereo only, the 2-way labels otherwise.
        QCOMPARE(!ui->analog1Widget2->isHidden(), stereo);
        QCOMPARE(!ui->input2Widget->isHidden(), stereo);
        QCOMPARE(!ui->levelConnect2WayLabel1->isHidden(), !stereo);
        // Developer-only controls.
        QCOMPARE(!ui->input1RMSLimiterButton->isHidden(), mode == DEVELOPER_MODE);
        QCOMPARE(!ui->limiter2ReleaseSpinBox_2->isHidden(), mode == DEVELOPER_MODE);
    }

    // A lock keeps the developer-only controls as they were.
    void lockKeepsDeveloperControls()
    {
        // Trace: an unlocked developer shows the output RMS limiter button and locking keeps it
        // shown; an unlocked user hides it and locking keeps it hidden, so the button follows the
        // mode and not the lock.
        State state;
        state.mode = DEVELOPER_MODE;
        apply(state);
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        QVERIFY(!ui->output1RMSLimiterButton->isHidden());
        state.locked = true;
        apply(state);
        QVERIFY(!ui->output1RMSLimiterButton->isHidden());
        state.locked = false;
        state.mode = USER_MODE;
        apply(state);
        QVERIFY(ui->output1RMSLimiterButton->isHidden());
        state.locked = true;
        apply(state);
        QVERIFY(ui->output1RMSLimiterButton->isHidden());
    }

private:
    // Owns the connected unit for the whole class; created in initTestCase and shown in the window
    // there.
    std::unique_ptr<ConnectedUnit> m_unit;
};

// ZOR_TEST_MAIN supplies main for this test class; the moc include brings in the meta-object code
// that Q_OBJECT in this source needs.
ZOR_TEST_MAIN(TestPermissionPolicy)
#include "tst_permissionpolicy.moc"
