/*
 * Runs the whole application against three simulated units on loopback and checks the main window
 * end to end. initTestCase writes a group file holding the first two units, registers them with
 * their simulated ports, starts the application and announces every unit until it connects. The
 * test functions then run in their declared order and share that state. Unit 0's attribute reports
 * change its tiles, the Rack header's buttons send set frames to units 0 and 1 only, and a tile's
 * mixer button either opens the mixer or starts a firmware update. Helpers look panels and tiles
 * up afresh from the window's layout on every call, because panels may rebuild their tiles.
 */
#include "DialogSequence.h"
#include "ModalDialogDriver.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "firmware/FirmwareFile.h"
#include "firmware/FirmwareUpgrader.h"
#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/BaseGroupWidget.h"
#include "groups/widgets/DropdownArea.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/WindowsManager.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "mainwindow/widgets/QAudioLevel.h"
#include "mixer/MixerWindow.h"
#include "store/ImageResources.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

// The started application binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::closingAction;
using zortest::DialogSequence;
using zortest::hexBytes;
using zortest::SimulatedUnit;

namespace {

// Two members of the group "Rack" and one unit in no group, first known by its announcement.
const char* const kMacs[] = {"02:00:00:00:00:c1", "02:00:00:00:00:c2", "02:00:00:00:00:c3"};

WindowsManager* windowsManager()
{
    // Returns null if the context's manager is not a WindowsManager, which initTestCase checks
    // after start.
    return dynamic_cast<WindowsManager*>(AppContext::instance()->windowsManager());
}

Device* unitOf(int index)
{
    // Index 0 to 2 into kMacs; returns null until the device manager knows that address.
    return DeviceManager::instance()->findDevice(QLatin1String(kMacs[index]));
}

QList<BaseGroupWidget*> panels()
{
    QList<BaseGroupWidget*> list;
    // The panels sit in the layout of the global window's scroll area contents, in display order.
    QLayout* layout = windowsManager()
                          ->globalWindow()
                          ->findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"))
                          ->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // Layout items without a widget, such as spacers, yield null and are skipped.
        if (auto* panel = qobject_cast<BaseGroupWidget*>(layout->itemAt(i)->widget()))
            list << panel;
    }
    return list;
}

BaseGroupWidget* panelNamed(const QString& name)
{
    for (BaseGroupWidget* panel : panels()) {
        // Returns the first panel whose group has this name, or null when no panel has it.
        if (panel->group()->data().name == name)
            return panel;
    }
    return nullptr;
}

// The unit's tiles with the names of their panels.
QList<QPair<QString, DeviceWidget*>> tilesOf(const Device* unit)
{
    // Panels are walked in layout order, so the names come out in that order, for example "Rack"
    // before "All Units".
    QList<QPair<QString, DeviceWidget*>> tiles;
    for (BaseGroupWidget* panel : panels()) {
        for (DeviceWidget* tile : panel->dropdownArea()->tiles()) {
            if (tile->device() == unit)
                tiles << qMakePair(panel->group()->data().name, tile);
        }
    }
    return tiles;
}

QStringList panelsShowing(const Device* unit)
{
    QStringList names;
    for (const auto& entry : tilesOf(unit))
        names << entry.first;
    return names;
}

QStringList tileStates(const Device* unit)
{
    QStringList states;
    // Assumes every tile has a stateLabel child; a missing one would dereference null.
    for (const auto& entry : tilesOf(unit))
        states << entry.second->findChild<QLabel*>(QStringLiteral("stateLabel"))->text();
    return states;
}

// "state text|mute checked|left ratio|right ratio" of every tile of the unit.
QStringList tileViews(const Device* unit)
{
    QStringList views;
    for (const auto& entry : tilesOf(unit)) {
        const DeviceWidget* tile = entry.second;
        // For example "<state>|1|0.5|0.75" for a muted tile whose meters show half and three
        // quarters.
        views << QStringLiteral("%1|%2|%3|%4")
                     .arg(tile->findChild<QLabel*>(QStringLiteral("stateLabel"))->text())
                     .arg(tile->findChild<QPushButton*>(QStringLiteral("muteButton"))->isChecked())
                     .arg(tile->findChild<QAudioLevel*>(QStringLiteral("leftMeter"))->levelRatio())
                     .arg(tile->findChild<QAudioLevel*>(QStringLiteral("rightMeter"))->levelRatio());
    }
    return views;
}

// The set-attribute frames a simulated unit received, as "uid:value" in hex.
QStringList setFrames(const SimulatedUnit& unit)
{
    QStringList frames;
    // Frame type 1 holds the set-attribute frames, which the group header test compares in arrival
    // order.
    for (const zortest::SimulatedFrame& frame : unit.framesOfType(1))
        frames << QString::fromLatin1(frame.uidBytes().toHex() + ':' + frame.value().toHex());
    return frames;
}

bool hasControl(const SimulatedUnit& unit, quint16 code)
{
    // Frame type 3 holds control frames; a single frame with the code is enough.
    for (const zortest::SimulatedFrame& frame : unit.framesOfType(3)) {
        if (frame.controlCode() == code)
            return true;
    }
    return false;
}

} // namespace

// The started program with simulated units on loopback: announced units get tiles, their
// reports reach the tiles, and the group header's buttons reach each unit.
class TestGlobalWindowUnits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initImageResources();
        QApplication::setQuitOnLastWindowClosed(false);
        // The same path is written here and then given to the application's manager, so the
        // program reads this file.
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("groups.config"));
        {
            // A separate manager in its own scope writes and saves the file before the application
            // loads it.
            GroupManager writer;
            writer.setGroupFilePath(path);
            GroupData rack;
            rack.name = QStringLiteral("Rack");
            for (int i = 0; i < 2; ++i) {
                DeviceInfo info;
                info.mac = QLatin1String(kMacs[i]);
                info.name = QStringLiteral("Amp %1").arg(i + 1);
                // The group file stores only the address; the simulated ports are registered
                // separately below.
                info.ip = SimulatedUnit::address();
                rack.deviceInfos << info;
            }
            writer.createGroup(rack.name)->setData(rack);
            writer.saveGroupFile();
        }
        for (int i = 0; i < 3; ++i) {
            // Each unit listens on its own port; a failed listen stops the whole test case.
            m_units.push_back(std::make_unique<SimulatedUnit>());
            QVERIFY(m_units.back()->listen());
        }
        // A unit first known from the group file keeps the default port: let the members
        // be known with their simulated ports before the window loads the file.
        for (int i = 0; i < 2; ++i) {
            DeviceInfo info;
            info.mac = QLatin1String(kMacs[i]);
            info.name = QStringLiteral("Amp %1").arg(i + 1);
            info.ip = SimulatedUnit::address();
            info.port = m_units[i]->port();
            // Registering the members first means the group file later matches these entries
            // rather than creating new ones on the default port.
            DeviceManager::instance()->addDevice(info);
        }
        AppContext::instance()->groupManager()->setGroupFilePath(path);
        AppContext::instance()->start();
        QVERIFY(windowsManager());
        // A datagram may go to another listener on the port: announce until connected.
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer clock;
            clock.start();
            bool connected = false;
            // Up to 10 seconds per unit, repeating the announcement every 250 ms until the unit
            // reports a connection.
            while (!connected && clock.elapsed() < 10000) {
                m_units[i]->announce("Sim", kMacs[i]);
                connected = m_units[i]->waitForConnected(250);
            }
            // The failure message names the unit's address.
            QVERIFY2(connected, kMacs[i]);
        }
    }

    // Members of "Rack" show there and in "All Units"; the other unit in "All Units" only.
    void announcedUnitsHaveTiles_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("panels");
        QTest::newRow("group member") << 0 << QStringList({"Rack", "All Units"});
        QTest::newRow("second group member") << 1 << QStringList({"Rack", "All Units"});
        // The unit in no group appears only in "All Units", and tilesOf lists Rack first, so the
        // expected order follows the layout.
        QTest::newRow("in no group") << 2 << QStringList({"All Units"});
    }
    void announcedUnitsHaveTiles()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, panels);
        Device* device = unitOf(unit);
        QVERIFY(device);
        // Waits until the tiles exist; the state check then waits again, because tiles start out
        // offline.
        QTRY_COMPARE(panelsShowing(device), panels);
        // A panel may rebuild its tiles while the loop waits: they are looked up afresh.
        const QString online = QStringLiteral("<font color='cyan'>ONLINE</font>");
        QStringList allOnline;
        for (int i = 0; i < panels.size(); ++i)
            allOnline << online;
        QTRY_COMPARE(tileStates(device), allOnline);
        // Once every tile is online, the address and the enabled mixer button are checked on the
        // current tiles.
        for (const auto& entry : tilesOf(device)) {
            const DeviceWidget* tile = entry.second;
            QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("stateLabel"))->text(), online);
            QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("addressLabel"))->text(),
                     SimulatedUnit::address());
            QVERIFY(tile->findChild<QPushButton*>(QStringLiteral("mixerButton"))->isEnabled());
        }
    }

    // Status values the unit reports reach both of its tiles.
    void statusFromUnit_data()
    {
        QTest::addColumn<QStringList>("reports"); // "uid:value", hex
        QTest::addColumn<QString>("view");
        const QString online = QStringLiteral("<font color='cyan'>ONLINE</font>");
        // Output1Mute 0d 00 00 01, Output2Mute 0d 01 00 01, IsPowerOff 13 00 00 02.
        QTest::newRow("both outputs muted")
            << QStringList({"0d000001:01000000", "0d010001:01000000"}) << online + "|1|0|0";
        QTest::newRow("output 2 unmuted") << QStringList({"0d010001:00000000"}) << online + "|0|0|0";
        // Power-off replaces the state text with StandBy, and the next row restores ONLINE.
        QTest::newRow("powered off") << QStringList({"13000002:01000000"})
                                     << "<font color='red'>StandBy</font>|0|0|0";
        QTest::newRow("powered on") << QStringList({"13000002:00000000"}) << online + "|0|0|0";
    }
    void statusFromUnit()
    {
        QFETCH(QStringList, reports);
        QFETCH(QString, view);
        for (const QString& report : reports) {
            // The hex pairs are split at the colon; the first four bytes become the Uid and the
            // rest is sent as the value.
            const QByteArray uid = hexBytes(report.section(':', 0, 0).toLatin1());
            const QByteArray value = hexBytes(report.section(':', 1, 1).toLatin1());
            m_units[0]->sendAttribute(Uid(quint8(uid[0]), quint8(uid[1]), quint8(uid[2]), quint8(uid[3])),
                                      value);
        }
        // Both tiles of unit 0, in Rack and in All Units, must show the same view.
        QTRY_COMPARE(tileViews(unitOf(0)), QStringList({view, view}));
    }

    // The unit's meter record: levels r6 and r7 are the tile's two output meters.
    void levelsFromUnit()
    {
        // Twelve four-byte fields, 48 bytes in all; r6 and r7 sit at byte offsets 24 and 28, and
        // every other field is zero.
        QByteArray record = hexBytes("00000000 00000000 00000000 00000000 00000000 00000000"
                                     "0000a0c1 000020c1" // -20 dB, -10 dB
                                     "00000000 00000000 00000000 00000000");
        QCOMPARE(record.size(), 48);
        m_units[0]->sendAttribute(Uid(20, 0, 0, 0), record);
        const QString view = QStringLiteral("<font color='cyan'>ONLINE</font>|0|0.5|0.75");
        // The expected ratios of 0.5 and 0.75 for -20 dB and -10 dB are what the meters must show;
        // the mute and state parts carry over from statusFromUnit.
        QTRY_COMPARE(tileViews(unitOf(0)), QStringList({view, view}));
    }

    // Mute-all and power-all of a group send their keys to each member unit alone.
    void groupHeaderReachesEachUnit_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("sent"); // to each unit
        QTest::addColumn<bool>("checkedAfter");
        const QStringList powerOff{"PowerOffDialog"};
        // Rows run in order against the same Rack button: mute all checks it and unmute all clicks
        // it again.
        QTest::newRow("mute all") << "muteButton" << QStringList() << QStringList()
                                  << QStringList({"0d000001:01000000", "0d010001:01000000"}) << true;
        QTest::newRow("unmute all") << "muteButton" << QStringList() << QStringList()
                                    << QStringList({"0d000001:00000000", "0d010001:00000000"}) << false;
        // The power-off question is cancelled, so nothing is sent and the button stays unchecked.
        QTest::newRow("power off, cancelled")
            << "powerButton" << QStringList{"Cancel"} << powerOff << QStringList() << false;
        QTest::newRow("power off, confirmed")
            << "powerButton" << QStringList{"Ok"} << powerOff << QStringList({"13000002:01000000"}) << true;
        // After the confirmed power-off, the next click powers on with no dialog and sends the
        // clear value.
        QTest::newRow("power on, no question")
            << "powerButton" << QStringList() << QStringList() << QStringList({"13000002:00000000"}) << false;
    }
    void groupHeaderReachesEachUnit()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, sent);
        QFETCH(bool, checkedAfter);

        BaseGroupWidget* rack = panelNamed(QStringLiteral("Rack"));
        QVERIFY(rack);
        auto* target = rack->stateWidget()->findChild<QPushButton*>(button);
        QVERIFY(target);
        // Clearing first makes each row compare only the frames caused by its own click.
        for (auto& unit : m_units)
            unit->clearReceived();

        QList<DialogSequence::Action> actions;
        for (const QString& answer : answers)
            actions << closingAction(answer);
        // The sequence answers each dialog with the next closing action while the click runs, and
        // records the object names it saw.
        DialogSequence sequence(actions);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(sequence.seen(), dialogs);
        QCOMPARE(target->isChecked(), checkedAfter);

        // For a row that expects no frames, QTRY_COMPARE passes at once, so this fixed wait lets
        // late frames arrive and fail the check.
        QTest::qWait(200);
        QTRY_COMPARE(setFrames(*m_units[0]), sent);
        QTRY_COMPARE(setFrames(*m_units[1]), sent);
        // The unit outside the group gets nothing.
        QCOMPARE(setFrames(*m_units[2]), QStringList());
    }

    // A tile's mixer button opens the mixer window on that unit, unless the user takes up
    // the offer of a newer firmware for a real unit; back on the main window, the "All
    // Units" tiles are rebuilt once it is visible.
    void mixerButton_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("demoMode");
        QTest::addColumn<QString>("firmwareFile");
        QTest::addColumn<QStringList>("answers"); // to the dialogs that come up
        QTest::addColumn<bool>("opens");
        QTest::newRow("real unit, firmware not newer")
            << kMacs[2] << false << "fw_v1.2.0.zordfu" << QStringList() << true;
        QTest::newRow("real unit, newer firmware declined")
            << kMacs[2] << false << "fw_v1.3.zordfu" << QStringList{"No"} << true;
        QTest::newRow("real unit, newer firmware taken")
            << kMacs[2] << false << "fw_v1.3.zordfu" << QStringList{"Yes"} << false;
        // The demo row offers a higher file version yet expects no dialog and an open mixer.
        QTest::newRow("demo unit") << "DemoTwo" << true << "fw_v9.zordfu" << QStringList() << true;
    }
    void mixerButton()
    {
        QFETCH(QString, mac);
        QFETCH(bool, demoMode);
        QFETCH(QString, firmwareFile);
        QFETCH(QStringList, answers);
        QFETCH(bool, opens);
        QTemporaryDir firmwareFolder;
        // The file holds 20 zero bytes; only its name carries a version here.
        QFile file(firmwareFolder.filePath(firmwareFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20, '\0'));
        file.close();
        // The folder is reset to empty after the click so that the temporary directory is not used
        // after this row ends.
        setFirmwareFolder(firmwareFolder.path());

        GlobalWindow* main = windowsManager()->globalWindow();
        auto* demoAction = main->findChild<QAction*>(QStringLiteral("demoModeAction"));
        // The demo action is toggled only when its state differs from the row, and it is switched
        // off again at the end of an opening row.
        if (demoMode != demoAction->isChecked())
            demoAction->trigger();
        for (auto& unit : m_units)
            unit->clearReceived();

        Device* device = DeviceManager::instance()->findDevice(mac);
        QVERIFY(device);
        const auto tiles = tilesOf(device);
        QVERIFY(!tiles.isEmpty());
        QCOMPARE(tiles.last().first, QStringLiteral("All Units"));
        // QPointer turns null when the tile is deleted, which lets the test see the All Units
        // rebuild after returning.
        QPointer<DeviceWidget> tile = tiles.last().second;

        // The unit reports 1.2 and may upgrade its firmware (developer mode).
        device->subjectStore()->setStringValue(QStringLiteral("FirmwareVersion"), QStringLiteral("1.2"));
        // Mode 2 is the developer mode named above, in which the unit may upgrade its firmware.
        device->subjectStore()->setIntValue(QStringLiteral("CurrentModeTypeSubject"), 2);
        QList<DialogSequence::Action> actions;
        for (const QString& answer : answers)
            actions << closingAction(answer);
        DialogSequence sequence(actions);
        QTest::mouseClick(tile->findChild<QPushButton*>(QStringLiteral("mixerButton")), Qt::LeftButton);
        // A dialog is expected only when the row gives answers.
        QCOMPARE(sequence.seen(),
                 answers.isEmpty() ? QStringList() : QStringList{"ConfirmUpgradeFirmwareDialog"});
        setFirmwareFolder(QString());
        if (!opens) {
            // The update started instead: the request (control 9) reaches the unit.
            QVERIFY(!MixerWindow::instance()->isVisible());
            QVERIFY(main->isVisible());
            // Control 9 means the update request reached unit 2; the upgrade is then cancelled so
            // it does not run on into later rows.
            QTRY_VERIFY(hasControl(*m_units[2], 9));
            FirmwareUpgrader::instance()->cancelUpgrade();
            return;
        }
        QVERIFY(MixerWindow::instance()->isVisible());
        QVERIFY(!main->isVisible());
        // currentDevice is the global selection that the mixer window works on.
        QCOMPARE(currentDevice, device);
        if (!device->info().isDemo) {
            // The whole state (get-attribute 19 00 00 00) and the preset names (control 18).
            QTRY_VERIFY(!m_units[2]->framesOfType(2).isEmpty());
            QCOMPARE(m_units[2]->framesOfType(2).first().uidBytes(), hexBytes("19000000"));
            QTRY_VERIFY(hasControl(*m_units[2], 18));
        }

        QTest::mouseClick(MixerWindow::instance()->findChild<QPushButton*>(QStringLiteral("globalButton")),
                          Qt::LeftButton);
        QVERIFY(main->isVisible());
        QVERIFY(!MixerWindow::instance()->isVisible());
        // Returning to the main window rebuilds the All Units tiles, so the old tile is deleted
        // and the panel stays last.
        QTRY_VERIFY(!tile);
        QCOMPARE(panelsShowing(device).last(), QStringLiteral("All Units"));

        if (demoAction->isChecked())
            demoAction->trigger();
    }

private:
    // Index i serves kMacs[i]; entries live for the whole test case and are shared across
    // functions.
    std::vector<std::unique_ptr<SimulatedUnit>> m_units;
};

ZOR_TEST_MAIN(TestGlobalWindowUnits)
#include "tst_globalwindowunits.moc"
