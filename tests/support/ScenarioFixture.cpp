#include "ScenarioFixture.h"

#include "ModalDialogDriver.h"
#include "TestHelpers.h"
#include "app/AppContext.h"
#include "app/EnterAppPasswordDialog.h"
#include "app/Startup.h"
#include "firmware/FirmwareFile.h"
#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/BaseGroupWidget.h"
#include "groups/widgets/DropdownArea.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/SoftwarePassword.h"
#include "mainwindow/WindowsManager.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "mixer/MixerWindow.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace zortest {

namespace {

// Upper bound for each wait; discovery allows twice this for announcing.
constexpr int kStepTimeoutMs = 10000;

// Logs the reason and returns false, so a step can end with return fail(...).
bool fail(const QString& why)
{
    qWarning().noquote() << "scenario:" << why;
    return false;
}

// The state label's exact rich text for an online unit; discoverUnits compares against it
// verbatim.
QString onlineText()
{
    return QStringLiteral("<font color='cyan'>ONLINE</font>");
}

// Selects the rows of the table whose "MAC" column holds one of the MACs.
int selectRowsByMac(QTableWidget* table, const QStringList& macs)
{
    // Cleared first so rows selected earlier neither count nor stay selected.
    table->clearSelection();
    int selected = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Column 1 holds the MAC; rows without an item there are skipped.
        const QTableWidgetItem* item = table->item(row, 1);
        if (item && macs.contains(item->text())) {
            // Selects the whole row through its first cell; the caller compares the returned count
            // with the number of MACs, so a missing MAC shows as a shortfall.
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ++selected;
        }
    }
    return selected;
}

} // namespace

const QString ScenarioFixture::kGroupName = QStringLiteral("Rack");

// An empty argument puts groups.config in the current directory.
ScenarioFixture::ScenarioFixture(const QString& groupFile)
    : m_groupFile(groupFile.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("groups.config"))
                                      : groupFile)
{
    // Keeps the application running when its last window closes, as the scenario opens and closes
    // windows.
    QApplication::setQuitOnLastWindowClosed(false);
    // Points the application at the temporary folder, then puts a default firmware file in it.
    setFirmwareFolder(m_firmwareFolder.path());
    setFirmwareFile(QStringLiteral("fw_v1.2.0.zordfu"));
    for (int i = 0; i < kUnitCount; ++i) {
        m_units.push_back(std::make_unique<SimulatedUnit>());
        // A failed listen only warns; the fixture carries on and discovery of that unit then
        // fails.
        if (!m_units.back()->listen())
            qWarning("scenario: a simulated unit cannot listen on 127.0.0.1");
        // Each unit answers this attribute with the whole-state record built below.
        m_units.back()->setAttributeReply(Uid(25, 0, 0, 0), wholeStateRecord());
        m_firmware.push_back(std::make_unique<SimulatedFirmwareTarget>(*m_units.back()));
    }
}

ScenarioFixture::~ScenarioFixture()
{
    // Clears the folder setting so nothing points at the temporary folder after the fixture.
    setFirmwareFolder(QString());
}

QString ScenarioFixture::mac(int index)
{
    // One-based, two zero-padded decimal digits: index 0 gives "02:00:00:00:25:01", index 11 gives
    // "02:00:00:00:25:12".
    return QStringLiteral("02:00:00:00:25:%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

bool ScenarioFixture::isScenarioMac(const QString& mac)
{
    // Besides the fixture's own MAC prefix, the names DemoOne and DemoTwo also count.
    return mac.startsWith(QLatin1String("02:00:00:00:25:")) || mac == QLatin1String("DemoOne") ||
           mac == QLatin1String("DemoTwo");
}

QString ScenarioFixture::unitName(int index)
{
    // One-based: index 0 is "Amp 1".
    return QStringLiteral("Amp %1").arg(index + 1);
}

// The length 9 given for the trailing ID includes the string literal's terminating zero byte.
QByteArray ScenarioFixture::wholeStateRecord(const char* mcuFirmware)
{
    // Preset header (0, 20), preset access (20, 48), modes (68, 72), network (140, 88),
    // DSP block (228, 1352), system configuration (1580, 48), versions (1628, 48), unit ID.
    return RecordBytes(1676)
        .text(0, "Scenario")
        .hex(20 + 32, "03 00 00 00") // preset rights: locked, user, admin
        .hex(20 + 36, "03 00 00 00")
        .hex(20 + 40, "03 00 00 00")
        .hex(68 + 8, "01 00 00 00") // administrator mode
        .hex(140, "01 00 00 00")    // addresses obtained automatically
        .text(140 + 8, "127.0.0.1")
        .text(140 + 24, "255.0.0.0")
        .hex(1580 + 32, "ff 07 00 00") // locked, user and administrator rights: all eleven bits
        .hex(1580 + 36, "ff 07 00 00")
        .hex(1580 + 40, "ff 07 00 00")
        .text(1628 + 16, mcuFirmware) // MCU firmware
        .text(1628 + 32, "1.1.0")     // DSP firmware
        .append(QByteArray("SCN-0001", 9))
        .bytes();
}

// Lists each received frame of type 1 as hex UID, a colon and hex value, in lowercase; UID bytes
// 01 02 with value ff give "0102:ff".
QStringList ScenarioFixture::setFrames(const SimulatedUnit& unit)
{
    QStringList frames;
    for (const SimulatedFrame& frame : unit.framesOfType(1))
        frames << QString::fromLatin1(frame.uidBytes().toHex() + ':' + frame.value().toHex());
    return frames;
}

// Scans the unit's frames of type 3 and stops at the first with the code.
bool ScenarioFixture::hasControl(const SimulatedUnit& unit, quint16 code)
{
    for (const SimulatedFrame& frame : unit.framesOfType(3)) {
        if (frame.controlCode() == code)
            return true;
    }
    return false;
}

bool ScenarioFixture::start(const QString& softwarePassword)
{
    // Set before startup so the application uses the fixture's group file.
    AppContext::instance()->groupManager()->setGroupFilePath(m_groupFile);
    // Stored before startup; an empty password means no prompt is expected.
    storeSoftwarePassword(softwarePassword);
    beginStart();
    if (!softwarePassword.isEmpty()) {
        EnterAppPasswordDialog* prompt = nullptr;
        const auto findPrompt = [&prompt] {
            // Scans all top-level widgets on each poll; if several matching dialogs are visible,
            // the last one found is used.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* candidate = dynamic_cast<EnterAppPasswordDialog*>(widget);
                if (candidate && candidate->isVisible())
                    prompt = candidate;
            }
            return prompt != nullptr;
        };
        if (!QTest::qWaitFor(findPrompt, kStepTimeoutMs))
            return fail(QStringLiteral("no password prompt"));
        // The windows manager must not exist yet: the main window may only come up after the
        // password is entered.
        if (AppContext::instance()->windowsManager())
            return fail(QStringLiteral("started before the password was entered"));
        // Types into the prompt's field, then confirms; the main window check below shows whether
        // it was accepted.
        QTest::keyClicks(prompt->passwordLineEdit(), softwarePassword);
        if (!clickStandardButton(*prompt, QDialogButtonBox::Ok))
            return fail(QStringLiteral("the prompt's OK cannot be clicked"));
    }
    // Waits for the windows manager and a visible main window, whether or not a prompt was
    // answered.
    if (!QTest::qWaitFor([] { return windows() && mainWindow()->isVisible(); }, kStepTimeoutMs))
        return fail(QStringLiteral("the main window did not come up"));
    return true;
}

bool ScenarioFixture::discoverUnits()
{
    // Units are brought online one at a time, in index order.
    for (int i = 0; i < kUnitCount; ++i) {
        QElapsedTimer clock;
        clock.start();
        // A datagram may go to another program listening on the port: announce until the
        // program holds the unit online.
        const auto isOnline = [this, i] { return device(i) && device(i)->status().online; };
        // Announces about every 250 ms for up to twice the step timeout; each short wait returns
        // early once the unit is online.
        while (!isOnline() && clock.elapsed() < 2 * kStepTimeoutMs) {
            unit(i).announce(unitName(i).toLatin1(), mac(i).toLatin1());
            (void)QTest::qWaitFor(isOnline, 250);
        }
        if (!isOnline())
            return fail(QStringLiteral("%1 was not connected").arg(mac(i)));
        // Online in the device manager is not enough: the All Units tile's label must also show
        // onlineText().
        const bool online = QTest::qWaitFor(
            [this, i] {
                DeviceWidget* tile = ScenarioFixture::tile(QStringLiteral("All Units"), mac(i));
                return tile && tile->findChild<QLabel*>(QStringLiteral("stateLabel"))->text() == onlineText();
            },
            kStepTimeoutMs);
        if (!online) {
            DeviceWidget* stale = tile(QStringLiteral("All Units"), mac(i));
            // The message carries the tile's current label, or none, and the device's online flag,
            // showing which side lagged.
            return fail(QStringLiteral("%1 has no online tile (%2, online %3)")
                            .arg(mac(i), stale
                                             ? stale->findChild<QLabel*>(QStringLiteral("stateLabel"))->text()
                                             : QStringLiteral("none"))
                            .arg(device(i) && device(i)->status().online));
        }
        // The whole state must have arrived before the unit is used.
        if (!QTest::qWaitFor([this, i] { return !device(i)->subjectStore()->firmwareVersion().isNull(); },
                             kStepTimeoutMs))
            return fail(QStringLiteral("%1 did not take its whole state").arg(mac(i)));
    }
    return true;
}

bool ScenarioFixture::createGroup(const QString& name, const QList<int>& members)
{
    QStringList memberMacs;
    for (int index : members)
        memberMacs << mac(index);

    // Set only if the dialog handler ran and the field then held the typed name.
    bool typed = false;
    // The handler is registered before the action fires, and typed is read after trigger()
    // returns, so the dialog is shown and handled within that call.
    whenModalShown(QStringLiteral("GroupNewDialog"), [&](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameLineEdit"));
        if (edit) {
            QTest::keyClicks(edit, name);
            typed = edit->text() == name;
        }
        clickStandardButton(dialog, QDialogButtonBox::Ok);
    });
    mainWindow()->findChild<QAction*>(QStringLiteral("newGroupAction"))->trigger();
    if (!typed)
        return fail(QStringLiteral("the group name could not be typed"));
    BaseGroupWidget* groupPanel = panel(name);
    // The new group's panel is expected first in the layout.
    if (!groupPanel || panels().first() != groupPanel)
        return fail(QStringLiteral("no new panel at the top for %1").arg(name));

    // Stays -1 if the member dialog never appeared, which fails the count check below.
    int added = -1;
    bool carbonCopy = false;
    whenModalShown(QStringLiteral("ConfigureGroupDialog"), [&](QDialog& configure) {
        // Registered inside the configure handler, just before the button that opens the member
        // dialog is clicked.
        whenModalShown(QStringLiteral("SelectGroupMembersDialog"), [&](QDialog& select) {
            auto* available = select.findChild<QTableWidget*>(QStringLiteral("availableUnitsTableWidget"));
            if (available && selectRowsByMac(available, memberMacs) == memberMacs.size()) {
                select.findChild<QPushButton*>(QStringLiteral("addSelectedUnitButton"))->click();
                // Row count of the members table after adding, later compared with the requested
                // member count.
                added =
                    select.findChild<QTableWidget*>(QStringLiteral("groupMembersTableWidget"))->rowCount();
            }
            clickStandardButton(select, QDialogButtonBox::Ok);
        });
        configure.findChild<QPushButton*>(QStringLiteral("selectMembersButton"))->click();
        // Read after choosing members and before OK; a new group must default to carbon copy.
        carbonCopy = configure.findChild<QRadioButton*>(QStringLiteral("carbonCopyButton"))->isChecked();
        clickStandardButton(configure, QDialogButtonBox::Ok);
    });
    // Clicking setup opens the configure dialog, whose handler was registered above.
    QTest::mouseClick(groupPanel->stateWidget()->findChild<QPushButton*>(QStringLiteral("setupButton")),
                      Qt::LeftButton);
    if (added != members.size())
        return fail(QStringLiteral("the member dialog listed %1 members").arg(added));
    if (!carbonCopy)
        return fail(QStringLiteral("a new group is not a carbon copy"));
    // Compares in order, so the panel must list the members in the requested order.
    if (tileMacs(name) != memberMacs)
        return fail(QStringLiteral("the panel shows %1").arg(tileMacs(name).join(' ')));
    return true;
}

bool ScenarioFixture::startWithCarbonCopyGroup(const QString& softwarePassword)
{
    // Stops at the first failing step; the group holds units 0 and 1 under kGroupName.
    return start(softwarePassword) && discoverUnits() && createGroup(kGroupName, {0, 1});
}

bool ScenarioFixture::openMixer(int index)
{
    // Restores the default firmware file before the mixer opens, since a test may have replaced
    // it.
    setFirmwareFile(QStringLiteral("fw_v1.2.0.zordfu"));
    DeviceWidget* allUnitsTile = tile(QStringLiteral("All Units"), mac(index));
    if (!allUnitsTile)
        return fail(QStringLiteral("no tile for %1").arg(mac(index)));
    QTest::mouseClick(allUnitsTile->findChild<QPushButton*>(QStringLiteral("mixerButton")), Qt::LeftButton);
    if (!QTest::qWaitFor([] { return mixerWindow()->isVisible(); }, kStepTimeoutMs))
        return fail(QStringLiteral("the mixer window did not open"));
    // currentDevice must be this unit's Device, not just any unit's.
    if (currentDevice != device(index))
        return fail(QStringLiteral("the mixer window shows another unit"));
    return true;
}

bool ScenarioFixture::returnToMainWindow()
{
    // globalButton on the mixer window leads back; both window states are then waited on.
    QTest::mouseClick(mixerWindow()->findChild<QPushButton*>(QStringLiteral("globalButton")), Qt::LeftButton);
    if (!QTest::qWaitFor([] { return mainWindow()->isVisible() && !mixerWindow()->isVisible(); },
                         kStepTimeoutMs))
        return fail(QStringLiteral("the main window did not come back"));
    return true;
}

void ScenarioFixture::setFirmwareFile(const QString& fileName, const QByteArray& contents)
{
    QDir folder(m_firmwareFolder.path());
    // Deletes every existing file first so the new file is the only one left.
    const QStringList old = folder.entryList(QDir::Files);
    for (const QString& file : old)
        folder.remove(file);
    QFile file(folder.filePath(fileName));
    // A failed open or short write only warns.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qWarning("scenario: the firmware file cannot be written");
}

Device* ScenarioFixture::device(int index) const
{
    // Null until the device manager knows the MAC.
    return DeviceManager::instance()->findDevice(mac(index));
}

void ScenarioFixture::clearReceived()
{
    for (auto& simulated : m_units)
        simulated->clearReceived();
}

WindowsManager* ScenarioFixture::windows()
{
    // Null before the windows manager exists, or if it is of another type.
    return dynamic_cast<WindowsManager*>(AppContext::instance()->windowsManager());
}

GlobalWindow* ScenarioFixture::mainWindow()
{
    return windows() ? windows()->globalWindow() : nullptr;
}

MixerWindow* ScenarioFixture::mixerWindow()
{
    return MixerWindow::instance();
}

QList<BaseGroupWidget*> ScenarioFixture::panels()
{
    QList<BaseGroupWidget*> list;
    // Empty while there is no main window.
    if (!mainWindow())
        return list;
    // Layout order is the top-to-bottom panel order; items that are not group panels are skipped.
    QLayout* layout = mainWindow()->findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"))->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* groupPanel = qobject_cast<BaseGroupWidget*>(layout->itemAt(i)->widget()))
            list << groupPanel;
    }
    return list;
}

QStringList ScenarioFixture::panelNames()
{
    QStringList names;
    for (BaseGroupWidget* groupPanel : panels())
        names << groupPanel->group()->data().name;
    return names;
}

BaseGroupWidget* ScenarioFixture::panel(const QString& name)
{
    for (BaseGroupWidget* groupPanel : panels()) {
        // If names repeat, the first panel with the name is returned.
        if (groupPanel->group()->data().name == name)
            return groupPanel;
    }
    return nullptr;
}

QStringList ScenarioFixture::tileMacs(const QString& panelName)
{
    QStringList macs;
    BaseGroupWidget* groupPanel = panel(panelName);
    if (!groupPanel)
        return macs;
    // Expands a collapsed panel before reading its tiles, which changes the visible state.
    if (!groupPanel->isExpanded())
        groupPanel->expand();
    for (DeviceWidget* groupTile : groupPanel->dropdownArea()->tiles()) {
        const QString tileMac = groupTile->device()->info().mac;
        // Tiles of units outside the scenario, such as other devices found on the network, are
        // left out.
        if (isScenarioMac(tileMac))
            macs << tileMac;
    }
    return macs;
}

// Unlike tileMacs, this neither expands the panel nor filters MACs.
DeviceWidget* ScenarioFixture::tile(const QString& panelName, const QString& mac)
{
    BaseGroupWidget* groupPanel = panel(panelName);
    if (!groupPanel)
        return nullptr;
    for (DeviceWidget* groupTile : groupPanel->dropdownArea()->tiles()) {
        if (groupTile->device()->info().mac == mac)
            return groupTile;
    }
    return nullptr;
}

} // namespace zortest
