/*
 * Drives the mixer window's menu actions against two simulated units and checks which frames reach
 * each unit. Before every test, init builds a fresh main window, its generated UI, a MixerData
 * record and a MixerMenuUiController wired to hooks that count mode refreshes and log cleared
 * preset ranges. The two units are started once for the whole case, so anything a test writes into
 * their stores or info has to be put back. Each test fills the record, arms a ModalScript that
 * answers the dialogs in the order they appear, and then compares the frames the units got and the
 * dialogs that were seen.
 */
#include "MenuTestSupport.h"
#include "ModalDialogDriver.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "groups/model/Group.h"
#include "groups/model/GroupData.h"
#include "groups/model/GroupManager.h"
#include "mixer/MixerMenuUiController.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "protocol/ICmdSender.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "store/UidTable.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include "ui_MixerWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <memory>

using zortest::hexBytes;
using zortest::SimulatedFrame;
using zortest::SimulatedUnit;

using zortest::answer;
using zortest::controlFrame;
using zortest::LiveUnit;
using zortest::ModalScript;
using zortest::setFrame;
using zortest::typeAndAccept;

// The test object owns the window, record and controller through unique_ptr members, so init can
// rebuild them and cleanup can drop them for every test function.
class TestMixerMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Groups are saved to a file in the working directory, which keeps the group manager's
        // file apart from any other location.
        AppContext::instance()->groupManager()->setGroupFilePath(
            QDir::current().absoluteFilePath(QStringLiteral("groups.config")));
        // Both units start only once, here, and live until the case ends, so their state carries
        // over from one test to the next.
        QVERIFY(m_current.start(QStringLiteral("02:00:00:00:07:01"), QStringLiteral("Current")));
        QVERIFY(m_member.start(QStringLiteral("02:00:00:00:07:02"), QStringLiteral("Member")));
    }

    // The window and controller are rebuilt for every test so no checked action or dialog state
    // leaks into the next test.
    void init()
    {
        m_host = std::make_unique<QMainWindow>();
        m_ui = std::make_unique<Ui_MixerWindow>();
        m_ui->setupUi(m_host.get());
        m_data = std::make_unique<MixerData>();
        // The current device is set before the controller is built, so the controller starts out
        // with the shown unit already in place.
        setCurrentDevice(m_current.device, AppContext::instance()->uiDataController());
        MixerMenuWindowHooks hooks;
        hooks.groupManager = AppContext::instance()->groupManager();
        // The refresh hook only counts calls, which lets password tests check that a mode change
        // asked for a refresh without needing the real window.
        hooks.refreshModeAndRights = [this] { ++m_refreshes; };
        // Each clear call appends its first and last preset number, so one clear of presets 2 to
        // 100 shows up as the list {2, 100}.
        hooks.clearPresetNames = [this](int first, int last) { m_cleared << first << last; };
        m_menu = std::make_unique<MixerMenuUiController>(m_ui.get(), m_data.get(), hooks);
        // Both counters are reset after the controller is built, so calls made while it was being
        // constructed are not counted.
        m_refreshes = 0;
        m_cleared.clear();
        // The returned frames are thrown away; these calls only drain whatever setup sent, so
        // every test sees just the frames it caused itself.
        m_current.framesSoFar();
        m_member.framesSoFar();
    }

    void cleanup()
    {
        // Groups made by makeGroup are deleted here, so the next test's linkedDevices count starts
        // with no group.
        for (Group* group : AppContext::instance()->groupManager()->groups())
            AppContext::instance()->groupManager()->deleteGroup(group);
        setCurrentDevice(nullptr, AppContext::instance()->uiDataController());
        // The controller was given raw pointers to the UI and the record, so it is destroyed
        // before them, and the window, which owns the widgets, goes last.
        m_menu.reset();
        m_data.reset();
        m_ui.reset();
        m_host.reset();
    }

    // Each action runs its dialog and sends only after Ok; the values come from the record.
    void actionSends_data()
    {
        // Each row names an action by its object name, the button that answers its dialog, the
        // frames expected on the current unit and the dialogs expected to be seen.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("seen");

        const auto row = [](const char* name, const char* action, const char* reply, QStringList frames,
                            QStringList seen) {
            QTest::newRow(name) << QString::fromLatin1(action) << QString::fromLatin1(reply) << frames
                                << seen;
        };
        // autoPowerDown is 30 in actionSends, and it goes out as the 32-bit little-endian word
        // 1e000000, because 0x1e is 30.
        row("auto power down ok", "autoPowerDownAction", "Ok", {setFrame("AutoPowerDown", "1e000000")},
            {"AutoPowerDownDialog"});
        row("auto power down cancel", "autoPowerDownAction", "Cancel", {}, {"AutoPowerDownDialog"});
        row("power on preset ok", "powerOnPresetAction", "Ok", {setFrame("PowerOnPreset", "ff000000")},
            {"PresetPowerOnDialog"});
        row("read-only range ok", "readOnlyPresetRangeAction", "Ok",
            {setFrame("ReadOnlyPresetRange", "07000000")}, {"ReadOnlyPresetRangeDialog"});
        row("read-only range escape", "readOnlyPresetRangeAction", "Escape", {},
            {"ReadOnlyPresetRangeDialog"});
        // All 32 rights bits are set in the record, yet only 0x3a7 goes out as the locked rights;
        // user rights go out as 0x3ff and admin rights as 0x7ff, so each dialog sends only the
        // bits it shows.
        row("locked rights all bits", "lockedAccessRightsAction", "Ok",
            {setFrame("LockedAcessRights", "a7030000")}, {"LockedAccessRightsDialog"});
        // A second menu entry opens the same locked-rights dialog and has to send the same word.
        row("locked rights twin", "configurLockedAccessRightsAction", "Ok",
            {setFrame("LockedAcessRights", "a7030000")}, {"LockedAccessRightsDialog"});
        row("user rights all bits", "userAccessRightsAction", "Ok",
            {setFrame("UserAccessRights", "ff030000")}, {"UserAccessRightsDialog"});
        row("admin rights all bits", "configurAdminAccessRightsAction", "Ok",
            {setFrame("AdminAccessRights", "ff070000")}, {"AdminAccessRightsDialog"});
        row("admin rights cancel", "adminAccessRightsAction", "Cancel", {}, {"AdminAccessRightsDialog"});
        // A preset user rights value of 255 goes out as 3, so the dialog limits it before sending.
        row("preset user rights 255", "presetUserAccessRightsAction", "Ok",
            {setFrame("PresetUserAccessRights", "03000000")}, {"PresetUserAccessRightsDialog"});
        row("preset admin rights 2", "presetAdminAccessRightsAction", "Ok",
            {setFrame("PresetAdminAccessRights", "02000000")}, {"PresetAdminAccessRightsDialog"});
        row("preset locked rights cancel", "presetLockedAccessRightsAction", "Cancel", {},
            {"PresetLockedAccessRightsDialog"});
        // The preset admin password "abc" goes out as a 16-byte field: its three bytes followed by
        // zeros.
        row("preset admin password", "presetAdminPasswordAction", "Ok",
            {setFrame("PresetAdminPassword", "61626300000000000000000000000000")},
            {"PresetDeveloperPasswordDialog"});
        row("lock unit", "lockUnitAction", "Ok", {setFrame("LockUnit", "01000000")}, {"LockUnitDialog"});
        row("lock unit cancel", "lockUnitAction", "Cancel", {}, {"LockUnitDialog"});
        row("clear user presets", "clearAllUserPresetsAction", "Ok", {controlFrame(14)},
            {"ClearAllUserPresetsDialog"});
        row("clear factory presets cancel", "clearAllFactoryPresetsAction", "Cancel", {},
            {"ClearAllFactoryPresetsDialog"});
        row("network manual", "networkSettingsAction", "Ok",
            {setFrame("NetworkConfigure", "00000000 0000 0000"
                                          "3139322e3136382e312e313000000000"
                                          "3235352e3235352e3235352e30000000"
                                          "00000000000000000000000000000000"
                                          "00000000000000000000000000000000"
                                          "00000000000000000000000000000000")},
            {"NetworkConfigure"});
        row("network cancel", "networkSettingsAction", "Cancel", {}, {"NetworkConfigure"});
        // Neither of the last two rows sends anything or shows a dialog, even though Ok is
        // scripted.
        row("reset does nothing", "resetAction", "Ok", {}, {});
        row("unconnected action", "actionNetwork_setting", "Ok", {}, {});
    }
    void actionSends()
    {
        QFETCH(QString, action);
        QFETCH(QString, reply);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, seen);

        // Every row shares one filled record, so a row can only differ in the action it triggers
        // and how its dialog is answered.
        DeviceSystemConfigData& config = m_data->deviceSystemConfigData;
        config.autoPowerDown = 30;
        config.powerOnPreset = 255;
        config.readOnlyPresetRange = 7;
        config.lockedAcessRights = config.userAccessRights = config.adminAccessRights = 0xFFFFFFFFu;
        config.presetUserAccessRights = 255;
        config.presetAdminAccessRights = 2;
        config.presetAdminPassword = QStringLiteral("abc");
        config.isManually = 1;
        config.ipAddress = QStringLiteral("192.168.1.10");
        config.subnetMask = QStringLiteral("255.255.255.0");
        // Developer mode is set so that every rights dialog can show all of its boxes and every
        // action is allowed.
        m_data->accessRightsResolver.setMode(DEVELOPER_MODE);

        // The action is looked up by object name under the host window, so a row that names a
        // missing action fails at the QVERIFY instead of crashing.
        QAction* target = m_host->findChild<QAction*>(action);
        QVERIFY(target);
        ModalScript script({answer(reply)});
        target->trigger();
        // framesSoFar drains the unit, so this comparison covers exactly the frames this trigger
        // caused.
        QCOMPARE(m_current.framesSoFar(), frames);
        QCOMPARE(script.seen, seen);
    }

    void networkRejectsIllegalEntry_data()
    {
        // Each row has an invalid manual setting: a multicast address, or a mask whose set bits
        // are not contiguous.
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::newRow("multicast address") << "224.0.0.1"
                                           << "255.255.255.0";
        QTest::newRow("mask with a hole") << "192.168.1.10"
                                          << "255.255.253.0";
    }
    void networkRejectsIllegalEntry()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        m_data->deviceSystemConfigData.ipAddress = ip;
        m_data->deviceSystemConfigData.subnetMask = mask;
        m_data->deviceSystemConfigData.isManually = 1;
        ModalScript script({answer("Ok")});
        m_ui->networkSettingsAction->trigger();
        QCOMPARE(m_current.framesSoFar(), QStringList());
        // The dialog is accepted, then the refusal shows up as a message box, recorded as its
        // title and text joined by " | ".
        QCOMPARE(script.seen,
                 QStringList({"NetworkConfigure", "Network Setting | Illegal IP address or subnet mask"}));
        // A refused entry leaves the stored address as it was.
        QCOMPARE(m_data->deviceSystemConfigData.ipAddress, ip);
    }

    // Called directly with isManually at 0, the leading word of the frame is 1 rather than the 0
    // of the manual row in actionSends, while the address and mask fields are laid out the same
    // way.
    void automaticNetworkRecordStartsWithOne()
    {
        m_data->deviceSystemConfigData.isManually = 0;
        m_data->deviceSystemConfigData.ipAddress = QStringLiteral("192.168.100.100");
        m_data->deviceSystemConfigData.subnetMask = QStringLiteral("255.255.255.0");
        m_menu->sendNetworkConfigure();
        QCOMPARE(m_current.framesSoFar(),
                 QStringList{setFrame("NetworkConfigure", "01000000 0000 0000"
                                                          "3139322e3136382e3130302e31303000"
                                                          "3235352e3235352e3235352e30000000"
                                                          "00000000000000000000000000000000"
                                                          "00000000000000000000000000000000"
                                                          "00000000000000000000000000000000")});
    }

    // The display actions act as radio buttons and send on every toggle; a value from
    // the unit checks its action without sending anything back.
    void displayMode()
    {
        // On a fresh window the "on" action starts out checked.
        QAction* on = m_ui->dispalyOnAction;
        QAction* delayed = m_ui->delayedOffAction;
        QAction* dimmed = m_ui->dimmedAction;
        QVERIFY(on->isChecked());

        // Unchecking the checked action leaves it checked, as in an exclusive group, but the
        // toggle still sends mode 0.
        on->setChecked(false);
        QVERIFY(on->isChecked());
        QCOMPARE(m_current.framesSoFar(), QStringList{setFrame("DisplayMode", "00000000")});

        // Checking "dimmed" unchecks the other two and sends mode 2.
        dimmed->setChecked(true);
        QVERIFY(dimmed->isChecked() && !on->isChecked() && !delayed->isChecked());
        QCOMPARE(m_current.framesSoFar(), QStringList{setFrame("DisplayMode", "02000000")});

        // A value of 1 from the unit selects "delayed off" through onDisplayModeChanged, and no
        // frame is echoed back.
        m_data->deviceSystemConfigData.displayMode = 1;
        m_menu->onDisplayModeChanged();
        QVERIFY(delayed->isChecked() && !on->isChecked() && !dimmed->isChecked());
        QCOMPARE(m_current.framesSoFar(), QStringList());
    }

    // The password picks user before admin before developer; preset passwords stand in
    // for the admin and developer passwords when set.
    void enterPassword_data()
    {
        // The typed text is checked against user, admin and developer passwords in that order, and
        // the first one that matches wins.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("passwords"); // user, admin, dev, preset admin, preset dev
        QTest::addColumn<int>("mode");              // -1: none

        QTest::newRow("user") << "u1" << QStringList{"u1", "a1", "d1", "", ""} << 0;
        QTest::newRow("admin") << "a1" << QStringList{"u1", "a1", "d1", "", ""} << 1;
        QTest::newRow("developer") << "d1" << QStringList{"u1", "a1", "d1", "", ""} << 2;
        // "x" is both the user and the admin password, so the user mode is chosen.
        QTest::newRow("user before admin") << "x" << QStringList{"x", "x", "d1", "", ""} << 0;
        // Once a preset admin password is set, the old admin password no longer opens anything and
        // the attempt is refused.
        QTest::newRow("preset admin replaces admin") << "a1" << QStringList{"u1", "a1", "d1", "pa", ""} << -1;
        QTest::newRow("preset admin opens admin") << "pa" << QStringList{"u1", "a1", "d1", "pa", ""} << 1;
        QTest::newRow("preset developer") << "pd" << QStringList{"u1", "a1", "d1", "", "pd"} << 2;
        QTest::newRow("case-sensitive") << "U1" << QStringList{"u1", "a1", "d1", "", ""} << -1;
        // With an empty admin password, empty text fails the user check against "u1" and then
        // matches admin.
        QTest::newRow("empty matches empty") << "" << QStringList{"u1", "", "d1", "", ""} << 1;
    }
    void enterPassword()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, passwords);
        QFETCH(int, mode);
        // The five columns map one to one onto the record's three mode passwords and two preset
        // passwords.
        m_data->userModePassword = passwords.at(0);
        m_data->adminModePassword = passwords.at(1);
        m_data->developerModePassword = passwords.at(2);
        m_data->deviceSystemConfigData.presetAdminPassword = passwords.at(3);
        m_data->deviceSystemConfigData.presetDeveloperPassword = passwords.at(4);
        // Every row starts in user mode, so a refusal can be seen as the mode staying at
        // USER_MODE.
        m_data->accessRightsResolver.setMode(USER_MODE);

        // The first step types the password and accepts; the second answers either the mode dialog
        // or the refusal box with Ok.
        ModalScript script({typeAndAccept({typed}), answer("Ok")});
        m_ui->enterPasswordAction->trigger();
        // A negative mode means refused: the "Invalid password!" box shows, nothing is sent and
        // the mode does not change.
        if (mode < 0) {
            QCOMPARE(script.seen, QStringList({"EnterPasswordDialog", "Enter Pasword | Invalid password!"}));
            QCOMPARE(m_current.framesSoFar(), QStringList());
            QCOMPARE(m_data->accessRightsResolver.mode(), int(USER_MODE));
            return;
        }
        QCOMPARE(script.seen, QStringList({"EnterPasswordDialog", "UserModeDialog"}));
        QCOMPARE(m_data->accessRightsResolver.mode(), mode);
        // The mode is sent as a 32-bit little-endian word, so mode 2 gives "0" + "2" + "000000",
        // which is 02000000.
        const QString modeHex = QStringLiteral("0") + QString::number(mode) + QStringLiteral("000000");
        // On success the unit is first sent an unlock, then the new mode.
        QCOMPARE(m_current.framesSoFar(),
                 QStringList({setFrame("LockUnit", "00000000"),
                              setFrame("CurrentModeTypeSubject", modeHex.toLatin1().constData())}));
        QVERIFY(m_refreshes > 0);
    }

    // With the resolver locked, an unlock is sent twice before the mode; afterwards the resolver
    // and the unit's status both show unlocked admin mode 1.
    void enterPasswordOnLockedUnitUnlocksTwice()
    {
        m_data->adminModePassword = QStringLiteral("a1");
        m_data->accessRightsResolver.setLocked(true);
        ModalScript script({typeAndAccept({"a1"}), answer("Ok")});
        m_ui->enterPasswordAction->trigger();
        QCOMPARE(m_current.framesSoFar(),
                 QStringList({setFrame("LockUnit", "00000000"), setFrame("LockUnit", "00000000"),
                              setFrame("CurrentModeTypeSubject", "01000000")}));
        QVERIFY(!m_data->accessRightsResolver.isLocked());
        QCOMPARE(m_current.device->status().currentModeType, 1);
        QVERIFY(!m_current.device->status().locked);
    }

    // The password matches, but cancelling the mode dialog that follows sends nothing and keeps
    // user mode.
    void modeDialogCancelledChangesNothing()
    {
        m_data->adminModePassword = QStringLiteral("a1");
        ModalScript script({typeAndAccept({"a1"}), answer("Cancel")});
        m_ui->enterPasswordAction->trigger();
        QCOMPARE(script.seen, QStringList({"EnterPasswordDialog", "UserModeDialog"}));
        QCOMPARE(m_current.framesSoFar(), QStringList());
        QCOMPARE(m_data->accessRightsResolver.mode(), int(USER_MODE));
    }

    // Each group member switches by its own passwords, whatever the group links.
    void groupMembersSwitchByTheirOwnPasswords()
    {
        // This group is not carbon-copy, yet the member still receives the mode frames.
        makeGroup(false);
        m_data->developerModePassword = QStringLiteral("shared");
        SubjectStore* memberStore = m_member.device->subjectStore();
        // The same text is the current unit's developer password and the member's user password,
        // so the current unit goes to mode 2 and the member goes to mode 0.
        memberStore->setStringValue(QStringLiteral("UserModePassword"), QStringLiteral("shared"));
        ModalScript script({typeAndAccept({"shared"}), answer("Ok")});
        m_ui->enterPasswordAction->trigger();
        QCOMPARE(m_current.framesSoFar(), QStringList({setFrame("LockUnit", "00000000"),
                                                       setFrame("CurrentModeTypeSubject", "02000000")}));
        QCOMPARE(m_member.framesSoFar(), QStringList({setFrame("LockUnit", "00000000"),
                                                      setFrame("CurrentModeTypeSubject", "00000000")}));
        // The member's password is cleared again because the member unit lives on into later
        // tests.
        memberStore->setStringValue(QStringLiteral("UserModePassword"), QString());
    }

    // A developer changes the user password without the old one; members with the same
    // old password follow, others keep theirs.
    void changePasswordReachesMembersWithTheSameOldPassword_data()
    {
        // memberOld is the member's user password before the change, and memberFollows says
        // whether the new password must reach the member.
        QTest::addColumn<QString>("memberOld");
        QTest::addColumn<bool>("memberFollows");
        QTest::newRow("same old password") << "old" << true;
        QTest::newRow("other password") << "other" << false;
    }
    void changePasswordReachesMembersWithTheSameOldPassword()
    {
        QFETCH(QString, memberOld);
        QFETCH(bool, memberFollows);
        makeGroup(false);
        m_data->userModePassword = QStringLiteral("old");
        // Developer mode lets the user password be changed without typing the old one, so the
        // script only fills the two new-password fields.
        m_data->accessRightsResolver.setMode(DEVELOPER_MODE);
        SubjectStore* memberStore = m_member.device->subjectStore();
        memberStore->setStringValue(QStringLiteral("UserModePassword"), memberOld);

        ModalScript script({typeAndAccept({"new1", "new1"})});
        m_ui->userPasswordAction->trigger();
        QCOMPARE(script.seen, QStringList{"EnterOldPasswordDialog"});
        QCOMPARE(m_data->userModePassword, QStringLiteral("new1"));
        // "new1" goes out as a 16-byte field, with its bytes followed by zero padding.
        const QString sent = setFrame("UserModePassword", "6e657731000000000000000000000000");
        QCOMPARE(m_current.framesSoFar(), QStringList{sent});
        QCOMPARE(m_member.framesSoFar(), memberFollows ? QStringList{sent} : QStringList());
        // The member's password is reset because the unit is shared with later tests.
        memberStore->setStringValue(QStringLiteral("UserModePassword"), QString());
    }

    // A mode whose password is empty (a unit's default) takes a first password with the
    // old field left empty. In user mode that is the way out of it: once the user password
    // is set, an empty text opens the administrator mode, whose password is still empty.
    void firstPasswordCanBeSet_data()
    {
        // Each row gives the mode to work in, the action that sets the password, the store key it
        // goes out under, and the mode that empty text should open afterwards.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("emptyTextOpens"); // -1: not tried
        QTest::newRow("user mode, its own password") << int(USER_MODE) << "changePasswordAction"
                                                     << "UserModePassword" << int(ADMIN_MODE);
        QTest::newRow("developer mode, developer password")
            << int(DEVELOPER_MODE) << "developerPasswordAction"
            << "DeveloperModePassword" << -1;
    }
    void firstPasswordCanBeSet()
    {
        QFETCH(int, mode);
        QFETCH(QString, action);
        QFETCH(QString, key);
        QFETCH(int, emptyTextOpens);
        // The mode's own password starts empty because init rebuilt the record, so the
        // old-password field can be left blank.
        m_data->accessRightsResolver.setMode(mode);

        // Typed, then Ok from the event loop: a refusal's warning is then answered too.
        const zortest::Step typeFirstPassword = [](QDialog& dialog) {
            // Every line edit except the old-password field gets the new password, so both the new
            // and the confirm fields match.
            const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
            for (QLineEdit* edit : edits) {
                if (edit->objectName() != QLatin1String("oldPasswordLineEdit"))
                    edit->setText(QStringLiteral("Front1"));
            }
            QTimer::singleShot(0, &dialog,
                               [&dialog] { zortest::clickStandardButton(dialog, QDialogButtonBox::Ok); });
        };
        {
            // The braces end this script before the enter-password script is built further down.
            ModalScript script({typeFirstPassword});
            m_host->findChild<QAction*>(action)->trigger();
            QCOMPARE(script.seen, QStringList{"EnterOldPasswordDialog"});
        }
        // "Front1" goes out under the row's key as a 16-byte field padded with zeros.
        QCOMPARE(m_current.framesSoFar(), QStringList{setFrame(key, "46726f6e743100000000000000000000")});
        // After the send, the record holds the new password under the matching field.
        QCOMPARE(modePasswordOf(key), QStringLiteral("Front1"));
        if (emptyTextOpens < 0)
            return;

        QString modeTitle;
        // Empty text no longer matches the user password "Front1", so it falls through to the
        // still-empty admin password; the second step records the mode dialog's title and accepts
        // it.
        ModalScript enter({typeAndAccept({""}), [&modeTitle](QDialog& dialog) {
                               modeTitle = dialog.windowTitle();
                               dialog.accept();
                           }});
        m_ui->enterPasswordAction->trigger();
        QCOMPARE(enter.seen, QStringList({"EnterPasswordDialog", "UserModeDialog"}));
        QCOMPARE(modeTitle, QStringLiteral("Admin Mode"));
        // Accepting the admin mode dialog sets the resolver to the row's expected mode.
        QCOMPARE(m_data->accessRightsResolver.mode(), emptyTextOpens);
    }

    void lockUnitOnDemoUnitChangesNothing()
    {
        // The demo flag is put back right after the trigger and before any comparison, so a failed
        // check cannot leave the shared unit marked as a demo.
        m_current.device->info().isDemo = true;
        ModalScript script({answer("Ok")});
        m_ui->lockUnitAction->trigger();
        m_current.device->info().isDemo = false;
        // The lock dialog is still shown and accepted, but a demo unit receives nothing and the
        // resolver stays unlocked.
        QCOMPARE(script.seen, QStringList{"LockUnitDialog"});
        QCOMPARE(m_current.framesSoFar(), QStringList());
        QVERIFY(!m_data->accessRightsResolver.isLocked());
    }

    // Clearing presets renames the window's names and reaches the members that link the
    // command; each member keeps its own names.
    void clearPresetsReachesLinkedMembers_data()
    {
        // Each row holds the preset range that gets cleared through the hook and the control code
        // sent: user presets 2 to 100 with code 14, factory presets 1 to 1 with code 15.
        QTest::addColumn<bool>("factory");
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<int>("code");
        QTest::newRow("user presets") << false << QList<int>{2, 100} << 14;
        QTest::newRow("factory presets") << true << QList<int>{1, 1} << 15;
    }
    void clearPresetsReachesLinkedMembers()
    {
        QFETCH(bool, factory);
        QFETCH(QList<int>, cleared);
        QFETCH(int, code);
        // This carbon-copy group links the current unit and the member, so the clear command
        // reaches both.
        makeGroup(true);
        ModalScript script({answer("Ok")});
        (factory ? m_ui->clearAllFactoryPresetsAction : m_ui->clearAllUserPresetsAction)->trigger();
        // Only the window's own preset names are cleared, through the hook; the member's names are
        // not part of this list.
        QCOMPARE(m_cleared, cleared);
        QCOMPARE(m_current.framesSoFar(), QStringList{controlFrame(code)});
        QCOMPARE(m_member.framesSoFar(), QStringList{controlFrame(code)});
    }

    void accessRightsMaskFollowsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("thirdBoxEnabled");
        // Admin rights of 0x003 limit what an administrator may grant in the user-rights dialog,
        // so the front-panel box is disabled; in developer mode it stays enabled.
        QTest::newRow("admin with rights 0x003") << int(ADMIN_MODE) << false;
        QTest::newRow("developer") << int(DEVELOPER_MODE) << true;
    }
    void accessRightsMaskFollowsMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, thirdBoxEnabled);
        m_data->deviceSystemConfigData.adminAccessRights = 0x003;
        m_data->deviceSystemConfigData.userAccessRights = 0x3FF;
        m_data->accessRightsResolver.setMode(mode);
        // enabled starts as the opposite of the expected value, so if no box with that text is
        // found the comparison fails.
        bool enabled = !thirdBoxEnabled;
        // The step reads the box state while the dialog is open, then accepts it without changing
        // anything.
        ModalScript script({[&enabled](QDialog& dialog) {
            const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
            for (QCheckBox* box : boxes) {
                if (box->text() == QLatin1String("Enable Front Panel Access"))
                    enabled = box->isEnabled();
            }
            dialog.accept();
        }});
        m_ui->userAccessRightsAction->trigger();
        QCOMPARE(enabled, thirdBoxEnabled);
        // Disabled boxes keep the word's state and are sent as shown.
        QCOMPARE(m_current.framesSoFar(), QStringList{setFrame("UserAccessRights", "ff030000")});
    }

private:
    // Maps a store key to the record field that should hold the new password; any key that is not
    // user or admin falls back to the developer password.
    const QString& modePasswordOf(const QString& key) const
    {
        if (key == QLatin1String("UserModePassword"))
            return m_data->userModePassword;
        if (key == QLatin1String("AdminModePassword"))
            return m_data->adminModePassword;
        return m_data->developerModePassword;
    }

    // Builds a group named "Stage" holding the current unit and the member, and checks that the
    // manager now links both to the current unit.
    void makeGroup(bool carbonCopy)
    {
        GroupManager* groups = AppContext::instance()->groupManager();
        Group* group = groups->createGroup(QStringLiteral("Stage"));
        QVERIFY(group);
        // The group's data is edited as a copy and written back with setData.
        GroupData data = group->data();
        data.carbonCopy = carbonCopy;
        data.deviceInfos = {m_current.device->info(), m_member.device->info()};
        group->setData(data);
        QCOMPARE(groups->linkedDevices(m_current.device).size(), 2);
    }

    // These two units are started in initTestCase and reused by every test function.
    LiveUnit m_current;
    LiveUnit m_member;
    std::unique_ptr<QMainWindow> m_host;
    std::unique_ptr<Ui_MixerWindow> m_ui;
    std::unique_ptr<MixerData> m_data;
    std::unique_ptr<MixerMenuUiController> m_menu;
    // Counts how often the refresh hook ran since init.
    int m_refreshes = 0;
    // Holds first/last pairs from the clear-preset-names hook.
    QList<int> m_cleared;
};

ZOR_TEST_MAIN(TestMixerMenu)
#include "tst_mixermenu.moc"
