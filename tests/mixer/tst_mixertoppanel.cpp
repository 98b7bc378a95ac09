/*
 * Exercises the mixer window's top panel through the MixerWindow singleton against connected
 * simulated units. The panel's controls are checked for the frames they send, the status labels,
 * the unit choosers, and presets stored or recalled on the unit, both for the shown unit and for
 * the members of its groups. showUnit puts a unit in the window and drains its load traffic, and
 * setMode writes the mode, lock, rights and read-only range into the window's record and refreshes
 * the window, in that order. runWithDialogs wraps each action, answering any message box and one
 * named confirmation dialog, and returns the box's title and text so tests can compare refusals as
 * strings.
 */
#include "ModalDialogDriver.h"
#include "ShownUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "groups/model/Group.h"
#include "groups/model/GroupData.h"
#include "groups/model/GroupManager.h"
#include "mixer/MixerTopPanelUiController.h"
#include "mixer/MixerWindow.h"
#include "mixer/StorePresetMessage.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "store/ILinkController.h"
#include "store/IOutputMuteController.h"
#include "store/ImageResources.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_MixerWindow.h"

#include <QMessageBox>
#include <functional>

using zortest::ConnectedUnit;
using zortest::hexBytes;

namespace {

// Runs the action while answering the message box it may show (its title and text are
// returned, "" when none came) and the confirmation dialog of that name, if any.
QString runWithDialogs(const std::function<void()>& action, const QString& confirmation = QString(),
                       bool accept = true)
{
    // Holds the last message box as "title|text" and stays empty when no box appears.
    QString shown;
    // The watchers are installed before the action runs, because the dialogs appear inside it,
    // modally.
    QPointer<QObject> boxWatcher =
        zortest::whenModalShown(QStringLiteral("QMessageBox"), [&shown](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            // done(0) closes the box with result 0, which ends its modal loop so the action can
            // continue.
            dialog.done(0);
        });
    QPointer<QObject> dialogWatcher;
    // Without a confirmation name, only message boxes are answered.
    if (!confirmation.isEmpty())
        dialogWatcher =
            zortest::whenModalShown(confirmation, zortest::closingAction(accept ? "Ok" : "Cancel"));
    action();
    // QPointer yields null if a watcher has already been destroyed, and deleting a null pointer
    // does nothing, so this cleanup cannot double-free.
    delete boxWatcher.data();
    delete dialogWatcher.data();
    return shown;
}

} // namespace

// The top panel: what it sends, the unit choosers, and presets on the unit with their
// checks, for the shown unit and the carbon-copy members of its groups.
class TestMixerTopPanel : public QObject
{
    Q_OBJECT

    // Shows a connected, silent unit and ends its load.
    void showUnit(ConnectedUnit& unit)
    {
        // The unit is made silent before it is shown, and the frames from loading it are flushed
        // and cleared, so later comparisons see only the test's own sends.
        unit.sim.setSilent(true);
        MixerWindow* window = MixerWindow::instance();
        window->showDevice(unit.device);
        // Preset number 100 is named "Empty" on every show, so every test starts with that item in
        // the same state.
        window->setPresetItemName(100, QStringLiteral("Empty"));
        QVERIFY(unit.flush());
        unit.sim.clearReceived();
    }

    void setMode(int mode, bool locked, uint32_t rights, uint32_t readOnlyRange)
    {
        MixerData* data = MixerWindow::instance()->mixerData();
        DeviceSystemConfigData& config = data->deviceSystemConfigData;
        config.lockUnit = locked ? 1 : 0;
        // All three rights words get the same value, so the result does not depend on which of
        // them the current mode reads.
        config.lockedAcessRights = config.userAccessRights = config.adminAccessRights = rights;
        config.readOnlyPresetRange = readOnlyRange;
        data->accessRightsResolver.setMode(mode);
        // The refresh comes last so the window applies the values and mode written just before it.
        MixerWindow::instance()->refreshModeAndRights();
    }

private slots:
    void initTestCase()
    {
        initImageResources();
        AppContext::instance()->groupManager()->setGroupFilePath(
            QDir::current().absoluteFilePath(QStringLiteral("groups.config")));
    }

    void cleanup() { setCurrentDevice(nullptr, AppContext::instance()->uiDataController()); }

    // What each top-panel action sends to the unit, in order.
    void sendOrder_data()
    {
        // Frames are written as header:value in hex; spaces are only for reading and are stripped
        // before the comparison.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("frames");

        // Turning the operating mode off while both links are on sends the two link-off frames
        // first, then the mode frame.
        QTest::newRow("operating mode off, both links on")
            << "mode off" << QStringList{"07000002:00000000", "0d000003:00000000", "05000000:00000000"};
        QTest::newRow("operating mode on") << "mode on" << QStringList{"05000000:01000000"};
        QTest::newRow("output 1 mute") << "mute 1" << QStringList{"0d000001:01000000"};
        QTest::newRow("output 2 mute") << "mute 2" << QStringList{"0d010001:01000000"};
        QTest::newRow("AES to analog") << "aes" << QStringList{"05000001:01000000"};
        QTest::newRow("power on, no question") << "power on" << QStringList{"13000002:00000000"};
        QTest::newRow("power off confirmed") << "power off" << QStringList{"13000002:01000000"};
        // Refusing the power-off confirmation sends nothing.
        QTest::newRow("power off refused") << "power off refused" << QStringList{};
        QTest::newRow("unit name") << "name" << QStringList{"1b000000:5374616765000000 0000000000000000"};
    }
    void sendOrder()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, frames);
        ConnectedUnit unit(QStringLiteral("Panel"));
        QVERIFY(unit.connect());
        showUnit(unit);
        // Admin mode with rights 0x7FF allows every top-panel control these rows touch.
        setMode(ADMIN_MODE, false, 0x7FF, 0);
        // After changing the preset admin rights, the window is refreshed again so the panel sees
        // the new value.
        MixerWindow::instance()->mixerData()->deviceSystemConfigData.presetAdminAccessRights = 3;
        MixerWindow::instance()->refreshModeAndRights();
        MixerWindow* window = MixerWindow::instance();
        Ui_MixerWindow* ui = window->ui();
        MixerTopPanelUiController* panel = window->topPanelUiController();

        // Every branch first puts the panel in the opposite state, so the click below is a real
        // change and does send.
        if (action == "mode off") {
            panel->onOperatingModeChanged(true);
            linkController->setInputLinked(true);
            linkController->setOutputLinked(true);
            ui->operatingModeButton2->click();
            // Turning the mode off also drops both links and unchecks the other mode buttons.
            QVERIFY(!isInputLinked());
            QVERIFY(!isOutputLinked());
            for (QPushButton* button :
                 {ui->operatingModeButton1, ui->operatingModeButton3, ui->operatingModeButton4})
                QVERIFY(!button->isChecked());
            QVERIFY(!unit.device->info().mode);
        } else if (action == "mode on") {
            panel->onOperatingModeChanged(false);
            ui->operatingModeButton1->click();
            QVERIFY(ui->operatingModeButton4->isChecked());
            QVERIFY(unit.device->info().mode);
        } else if (action == "mute 1") {
            outputMuteController->setOutput1Muted(false);
            ui->opMute1Button->click();
            QVERIFY(unit.device->status().output1Mute);
        } else if (action == "mute 2") {
            outputMuteController->setOutput2Muted(false);
            ui->opMute2Button->click();
            QVERIFY(unit.device->status().output2Mute);
        } else if (action == "aes") {
            panel->onAESToAnalogChanged(false);
            ui->aesToAnalogButton->click();
        } else if (action == "power on") {
            // Coming from the powered-off state, the power button asks no question, so no box text
            // is returned.
            panel->onIsPowerOffChanged(true);
            QCOMPARE(runWithDialogs([&] { ui->powerOnButton->click(); }), QString());
            QVERIFY(!unit.device->status().isPowerOff);
        } else if (action.startsWith("power off")) {
            panel->onIsPowerOffChanged(false);
            const bool accept = action == "power off";
            // The confirmation is accepted or refused by the row name; the button's checked state
            // and the unit's power-off flag then follow that answer.
            runWithDialogs([&] { ui->powerOnButton->click(); }, QStringLiteral("PowerOffDialog"), accept);
            QCOMPARE(ui->powerOnButton->isChecked(), accept);
            QCOMPARE(unit.device->status().isPowerOff, accept);
        } else if (action == "name") {
            QSignalSpy renamed(unit.device, &Device::deviceNameChanged);
            ui->deviceNameLineEdit->setText(QStringLiteral("Stage"));
            // Return commits the name; it is renamed once, and the window title and the chooser
            // text both show the new name with the unit's address.
            QTest::keyClick(ui->deviceNameLineEdit, Qt::Key_Return);
            QCOMPARE(renamed.count(), 1);
            QCOMPARE(unit.device->info().name, QStringLiteral("Stage"));
            QCOMPARE(window->windowTitle(),
                     QStringLiteral("Stage (%1) (Administrator)").arg(unit.device->info().mac));
            QCOMPARE(ui->linkedDevicesComboBox3->currentText(),
                     QStringLiteral("Stage (%1)").arg(unit.device->info().mac));
        }
        // flush makes sure every frame has reached the simulator before its list is read.
        QVERIFY(unit.flush());
        QStringList expected;
        for (const QString& frame : frames)
            expected << QString(frame).remove(QLatin1Char(' '));
        QCOMPARE(unit.setFrames(), expected);
    }

    // Labels follow the unit's status; another unit's status changes nothing.
    void onlineLabels()
    {
        // A second unit is created but never connected, so its status change must not touch the
        // labels of the shown unit.
        ConnectedUnit unit(QStringLiteral("Labels"));
        QVERIFY(unit.connect());
        showUnit(unit);
        ConnectedUnit other(QStringLiteral("Other"));
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        // updateUi fills the labels from the shown unit's current status.
        MixerWindow::instance()->topPanelUiController()->updateUi();
        QCOMPARE(ui->ipAdressLabel->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(ui->onlineLabel->text(), QStringLiteral("<font color='cyan'>ONLINE</font>"));
        other.device->onStatusChanged();
        QCOMPARE(ui->onlineLabel->text(), QStringLiteral("<font color='cyan'>ONLINE</font>"));
        // Closing the connection goes through the event loop, so QTRY_COMPARE waits until the
        // label turns red.
        unit.sim.closeConnection();
        QTRY_COMPARE(ui->onlineLabel->text(), QStringLiteral("<font color='red'>OFFLINE</font>"));
        QCOMPARE(ui->ipAdressLabel->text(), QStringLiteral("<font color='white'>Offline</font>"));
    }

    // Choosing an offline unit says so and keeps the current one; an online unit is shown.
    void unitChoosers()
    {
        // Only the first two units are connected; "Gone" still appears in the chooser, but
        // offline.
        ConnectedUnit first(QStringLiteral("First"));
        ConnectedUnit second(QStringLiteral("Second"));
        ConnectedUnit offline(QStringLiteral("Gone"));
        QVERIFY(first.connect());
        QVERIFY(second.connect());
        showUnit(first);
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        QComboBox* chooser = ui->linkedDevicesComboBox2;
        const QString firstText = MixerTopPanelUiController::displayText(first.device);
        QCOMPARE(chooser->currentText(), firstText);
        QCOMPARE(chooser->currentData().toString(), first.device->info().mac);

        // The chooser keys its items by unit address, so the offline unit's item is found through
        // its mac.
        const int offlineItem = chooser->findData(offline.device->info().mac);
        QVERIFY(offlineItem >= 0);
        QCOMPARE(runWithDialogs([&] { chooser->setCurrentIndex(offlineItem); }),
                 QStringLiteral("Device|The device is OFFLINE"));
        // After the offline box, the current unit and the chooser's text are both back to the
        // first unit.
        QCOMPARE(currentDevice, first.device);
        QCOMPARE(chooser->currentText(), firstText);

        // No firmware folder here: the firmware check says so, then the unit is shown.
        QCOMPARE(
            runWithDialogs([&] { chooser->setCurrentIndex(chooser->findData(second.device->info().mac)); }),
            QStringLiteral("No Firmware File|Firmware file not found!"));
        QCOMPARE(currentDevice, second.device);
        // The other choosers follow the newly shown unit.
        for (QComboBox* box : {ui->linkedDevicesComboBox1, ui->linkedDevicesComboBox4})
            QCOMPARE(box->currentText(), MixerTopPanelUiController::displayText(second.device));
    }

    void storePresetMessageBytes_data()
    {
        // The message is 20 bytes: a 16-byte name field ending in a zero byte, followed by the
        // location as a 32-bit little-endian word, so 99 becomes 63000000.
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("A at 0") << 0 << "A" << hexBytes("41000000 00000000 00000000 00000000 00000000");
        QTest::newRow("15 characters at 99")
            << 99 << "ABCDEFGHIJKLMNO" << hexBytes("41424344 45464748 494a4b4c 4d4e4f00 63000000");
        // A 19-character name is cut to 15 characters so the zero terminator still fits in the
        // field.
        QTest::newRow("too long is cut")
            << 1 << "ABCDEFGHIJKLMNOPQRS" << hexBytes("41424344 45464748 494a4b4c 4d4e4f00 01000000");
        // Characters outside Latin-1 do not go out as UTF-8; each stays one byte, as this row's
        // bytes show.
        QTest::newRow("outside Latin-1") << 5 << QString::fromUtf8("Caf\xc3\xa9\xe2\x82\xac")
                                         << hexBytes("436166e9 3f000000 00000000 00000000 05000000");
    }
    void storePresetMessageBytes()
    {
        QFETCH(int, location);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QCOMPARE(storePresetMessage(location, name), bytes);
    }

    // Storing on the unit: the refusals and the message that goes out.
    void store_data()
    {
        // mode is 0 for user or 2 for developer; location is a zero-based combo index; message is
        // the expected "title|text", and sent is the expected control frame, both empty when the
        // store is refused.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<uint>("range");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sent");

        const QString alert =
            QStringLiteral("Alert|Preset name can't be empty or Empty or contains illegal characters!");
        const QString readOnly10 =
            QStringLiteral("Read-Only|Presets 1 to 10 are protected. Please save to location 11 or above.");
        // The name is trimmed and compared with "Empty" regardless of case, so blank text and any
        // spelling of "Empty" are refused, while a longer word that starts with it is stored.
        QTest::newRow("blank name") << 0 << false << 0u << "   " << 20 << alert << "";
        QTest::newRow("Empty") << 0 << false << 0u << "Empty" << 20 << alert << "";
        QTest::newRow("eMPty padded") << 2 << false << 0u << " eMPty " << 20 << alert << "";
        QTest::newRow("longer name") << 0 << false << 0u << "Emptyness" << 20 << ""
                                     << "2:456d7074796e65737300000000000000"
                                        "14000000";
        // With a read-only range of 10, index 9 (preset 10) is refused and index 10 (preset 11) is
        // stored with location 0a000000.
        QTest::newRow("preset 10, range 10") << 0 << false << 10u << "Show" << 9 << readOnly10 << "";
        QTest::newRow("preset 11, range 10") << 0 << false << 10u << "Show" << 10 << ""
                                             << "2:53686f77000000000000000000000000"
                                                "0a000000";
        // Developer mode skips the read-only range, but only while the unit is not locked.
        QTest::newRow("developer, preset 10") << 2 << false << 10u << "Show" << 9 << ""
                                              << "2:53686f77000000000000000000000000"
                                                 "09000000";
        QTest::newRow("locked developer, preset 10") << 2 << true << 10u << "Show" << 9 << readOnly10 << "";
        // A range of 0 protects nothing, so index 0 is stored.
        QTest::newRow("range 0, preset 1") << 0 << false << 0u << "A" << 0 << ""
                                           << "2:41000000000000000000000000000000"
                                              "00000000";
    }
    void store()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(uint, range);
        QFETCH(QString, name);
        QFETCH(int, location);
        QFETCH(QString, message);
        QFETCH(QString, sent);
        ConnectedUnit unit(QStringLiteral("Store"));
        QVERIFY(unit.connect());
        showUnit(unit);
        // Rights are 0x7FF, so every refusal in these rows comes from the name, the range or the
        // lock.
        setMode(mode, locked, 0x7FF, range);
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        ui->presetComboBox->setCurrentIndex(location);
        ui->presetNameLineEdit->setText(name);

        QCOMPARE(
            runWithDialogs([&] { ui->deviceStoreButton->click(); }, QStringLiteral("StoreOnDeviceDialog")),
            message);
        QVERIFY(unit.flush());
        // A stored preset goes out as control code 2 followed by the 20-byte message.
        QCOMPARE(unit.controlFrames(), sent.isEmpty() ? QStringList() : QStringList{sent});
        if (!sent.isEmpty()) {
            const QString trimmed = name.trimmed();
            // After a store, the combo item reads "<number>: <trimmed name>" with a one-based
            // number, and the global store gets the preset name, the current index and the stored
            // index and name.
            QCOMPARE(ui->presetComboBox->itemText(location), QString::number(location + 1) + ": " + trimmed);
            SubjectStore* store = AppContext::instance()->subjectStore();
            QCOMPARE(store->stringValue(QStringLiteral("Preset%1Name").arg(location + 1)), trimmed);
            QCOMPARE(store->intValue(QStringLiteral("CurrentPresetIndex")), location);
            QCOMPARE(store->intValue(QStringLiteral("StoreOnDevicePresetIndex")), location);
            QCOMPARE(store->stringValue(QStringLiteral("StoreOnDevicePresetName")), trimmed);
        }
    }

    // A demo unit is never sent a store, even after its confirmation.
    void storeOnDemoUnit()
    {
        // This unit is created as a demo unit, then shown without showUnit, so its load frames are
        // cleared by hand.
        ConnectedUnit unit(QStringLiteral("Demo"), 1, true);
        QVERIFY(unit.connect());
        MixerWindow::instance()->showDevice(unit.device);
        unit.sim.clearReceived();
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        ui->presetComboBox->setCurrentIndex(30);
        ui->presetNameLineEdit->setText(QStringLiteral("Demo Show"));
        // The confirmation is accepted and no refusal box appears, yet nothing is sent and the
        // item's name stays "31: Empty".
        QCOMPARE(
            runWithDialogs([&] { ui->deviceStoreButton->click(); }, QStringLiteral("StoreOnDeviceDialog")),
            QString());
        QVERIFY(unit.flush());
        QCOMPARE(unit.controlFrames(), QStringList());
        QCOMPARE(ui->presetComboBox->itemText(30), QStringLiteral("31: Empty"));
    }

    // Recalling from the unit: the rights for empty and named presets.
    void recall_data()
    {
        // Rights are read as bits: 0x001 allows loading named presets and 0x100 allows loading
        // empty ones.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<uint>("rights");
        QTest::addColumn<QString>("presetName");
        QTest::addColumn<QString>("message");

        const QString emptyRefused =
            QStringLiteral("Access Rights|You do not have sufficient access rights to load empty presets.");
        const QString refused =
            QStringLiteral("Access Rights|You do not have sufficient access rights to load presets.");
        QTest::newRow("empty, load only") << 0 << false << 0x001u << "Empty" << emptyRefused;
        QTest::newRow("empty, load empty only") << 0 << false << 0x100u << "Empty"
                                                << "";
        // Admin mode with only the empty-load bit cannot load a named preset.
        QTest::newRow("named, no load") << 1 << false << 0x100u << "Show" << refused;
        QTest::newRow("named, load") << 1 << false << 0x001u << "Show"
                                     << "";
        // An unlocked developer loads without any rights, but a locked one is refused.
        QTest::newRow("developer, empty, no rights") << 2 << false << 0x000u << "Empty"
                                                     << "";
        QTest::newRow("locked, no rights") << 2 << true << 0x000u << "Show" << refused;
        // "empty" in lower case is not the word Empty, so it is treated as a named preset and the
        // load bit is enough; the store check, by contrast, ignores case.
        QTest::newRow("name that is not Empty") << 0 << false << 0x001u << "empty"
                                                << "";
    }
    void recall()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(uint, rights);
        QFETCH(QString, presetName);
        QFETCH(QString, message);
        ConnectedUnit unit(QStringLiteral("Recall"));
        QVERIFY(unit.connect());
        showUnit(unit);
        setMode(mode, locked, rights, 0);
        MixerWindow* window = MixerWindow::instance();
        Ui_MixerWindow* ui = window->ui();
        // setPresetItemName takes the one-based preset number, so 13 names the item at index 12
        // that is selected next.
        window->setPresetItemName(13, presetName);
        ui->presetComboBox->setCurrentIndex(12);

        QCOMPARE(
            runWithDialogs([&] { ui->deviceRecallButton->click(); }, QStringLiteral("RecallOnDeviceDialog")),
            message);
        QVERIFY(unit.flush());
        // A recall is allowed at index 12 and goes out as control code 4 with 0c000000.
        QCOMPARE(unit.controlFrames(), message.isEmpty() ? QStringList{"4:0c000000"} : QStringList());
    }

    // The unit's answer to a recall refreshes the window by mode and rights and
    // announces the unit's status.
    void recallCompletion()
    {
        ConnectedUnit unit(QStringLiteral("Answer"));
        QVERIFY(unit.connect());
        showUnit(unit);
        // Developer mode with no rights lets the recall through.
        setMode(DEVELOPER_MODE, false, 0, 0);
        MixerWindow* window = MixerWindow::instance();
        Ui_MixerWindow* ui = window->ui();
        ui->presetComboBox->setCurrentIndex(2);
        runWithDialogs([&] { ui->deviceRecallButton->click(); }, QStringLiteral("RecallOnDeviceDialog"));
        // A mode change the window has not shown yet.
        window->mixerData()->accessRightsResolver.setMode(ADMIN_MODE);
        QVERIFY(!window->windowTitle().endsWith(QStringLiteral(" (Administrator)")));

        // The answer is a 1428-byte preset: a header word, the name at offset 4 and a word at
        // offset 20, with bytes 4 to 1423 summed modulo 256 into byte 1426, and byte 1427 set to
        // the value the reply parser expects there.
        QByteArray preset(1428, '\0');
        preset.replace(0, 4, hexBytes("0a100090"));
        preset.replace(4, 4, "Show");
        preset.replace(20, 4, hexBytes("02000000"));
        int sum = 0;
        for (int i = 4; i < 1424; ++i)
            sum += quint8(preset.at(i));
        preset[1426] = char(sum & 0xFF);
        preset[1427] = char(0x6a);
        QSignalSpy status(unit.device, &Device::deviceStatusChanged);
        // The preset arrives as control code 4 from the unit; the window then refreshes by mode
        // and signals the unit's status.
        unit.sim.sendControl(4, preset);
        QTRY_VERIFY(window->windowTitle().endsWith(QStringLiteral(" (Administrator)")));
        QVERIFY(status.count() >= 1);
    }

    // Carbon-copy members take a store or recall only where their own rights and
    // read-only range allow it.
    void carbonCopyMembers()
    {
        // The three units form one group; "Guarded" gets its own user mode, rights and range in
        // its own store, while "Open" keeps its defaults.
        ConnectedUnit shown(QStringLiteral("Shown"));
        ConnectedUnit open(QStringLiteral("Open"));
        ConnectedUnit guarded(QStringLiteral("Guarded"));
        for (ConnectedUnit* unit : {&shown, &open, &guarded})
            QVERIFY(unit->connect());
        SubjectStore* guardedStore = guarded.device->subjectStore();
        guardedStore->setIntValue(QStringLiteral("CurrentModeTypeSubject"), USER_MODE);
        // With 0x002 and a range of 10, the guarded unit may save but not load, and presets 1 to
        // 10 are read-only.
        guardedStore->setUIntValue(QStringLiteral("UserAccessRights"), 0x002); // save, no load
        guardedStore->setUIntValue(QStringLiteral("ReadOnlyPresetRange"), 10);
        GroupManager* groups = AppContext::instance()->groupManager();
        Group* group = groups->createGroup(QStringLiteral("Copies"));
        GroupData data = group->data();
        data.deviceInfos = {shown.device->info(), open.device->info(), guarded.device->info()};
        group->setData(data);

        showUnit(shown);
        // The shown unit is in developer mode with range 10, so index 5 (preset 6) is allowed
        // there despite its range.
        setMode(DEVELOPER_MODE, false, 0, 10);
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        ui->presetComboBox->setCurrentIndex(5);
        ui->presetNameLineEdit->setText(QStringLiteral("Band"));
        runWithDialogs([&] { ui->deviceStoreButton->click(); }, QStringLiteral("StoreOnDeviceDialog"));
        runWithDialogs([&] { ui->deviceRecallButton->click(); }, QStringLiteral("RecallOnDeviceDialog"));

        const QString store = QStringLiteral("2:42616e64000000000000000000000000"
                                             "05000000");
        const QString recall = QStringLiteral("4:05000000");
        for (ConnectedUnit* unit : {&shown, &open, &guarded})
            QVERIFY(unit->flush());
        // The shown and open units each receive the store and then the recall; the guarded unit
        // gets neither, because index 5 is inside its range and it lacks the load right.
        QCOMPARE(shown.controlFrames(), QStringList({store, recall}));
        QCOMPARE(open.controlFrames(), QStringList({store, recall}));
        QCOMPARE(guarded.controlFrames(), QStringList());

        // Outside the range and with the load right, the guarded member takes both.
        guarded.sim.clearReceived();
        // Only the guarded and shown units are cleared; only the guarded unit's frames are
        // compared below.
        shown.sim.clearReceived();
        // 0x103 adds the load bit to the save bit, and index 10 (preset 11) is outside its range,
        // so both commands reach it with location 0a000000.
        guardedStore->setUIntValue(QStringLiteral("UserAccessRights"), 0x103);
        ui->presetComboBox->setCurrentIndex(10);
        runWithDialogs([&] { ui->deviceStoreButton->click(); }, QStringLiteral("StoreOnDeviceDialog"));
        runWithDialogs([&] { ui->deviceRecallButton->click(); }, QStringLiteral("RecallOnDeviceDialog"));
        QVERIFY(guarded.flush());
        QCOMPARE(guarded.controlFrames(), QStringList({QStringLiteral("2:42616e64000000000000000000000000"
                                                                      "0a000000"),
                                                       "4:0a000000"}));
        // The group is deleted here because this test case has no cleanup step for groups.
        groups->deleteGroup(group);
    }
};

ZOR_TEST_MAIN(TestMixerTopPanel)
#include "tst_mixertoppanel.moc"
