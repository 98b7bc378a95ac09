/*
 * Tests the main window built on a group file of three groups that initTestCase writes before the
 * window exists. initTestCase writes the file, points the application's group manager at it, then
 * builds one window while a message log captures the save and load lines. QtTest runs the private
 * slots in declaration order on that one shared window, so later tests see state left by earlier
 * ones: added units, new groups and deleted groups. The private helpers read panels and tiles out
 * of the window's layout by object name. groupNamesInFile reads the file back through a separate
 * manager, so the checks reflect what is on disk.
 */
#include "AppDriver.h"
#include "DialogSequence.h"
#include "ModalDialogDriver.h"
#include "StallProbe.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "app/AppContext.h"
#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "groups/widgets/AllUnitsGroupWidget.h"
#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/DropdownArea.h"
#include "groups/widgets/GroupWidget.h"
#include "mainwindow/GlobalWindow.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "mainwindow/widgets/QAudioLevel.h"
#include "mixer/MixerWindow.h"
#include "store/ImageResources.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using zortest::closingAction;
using zortest::DialogSequence;

namespace {

// Left is a member of Stage and Foyer and Right only of Foyer, so a tile for Left must show in
// three panels and Right survives the deletion of Foyer.
const char kLeftMac[] = "02:00:00:00:00:b1";
const char kRightMac[] = "02:00:00:00:00:b2";

// Builds the DeviceInfo that both the group file and addDevice take; the tests later find units
// and tiles by the mac set here.
DeviceInfo member(const char* mac, const char* name)
{
    DeviceInfo info;
    info.mac = QLatin1String(mac);
    info.name = QLatin1String(name);
    info.ip = QStringLiteral("127.0.0.1");
    return info;
}

// Uses a fresh GroupManager, not the window's, so the names come from the file on disk and in its
// stored order.
QStringList groupNamesInFile(const QString& path)
{
    GroupManager reader;
    reader.setGroupFilePath(path);
    QStringList names;
    for (const Group* group : reader.loadGroupFile())
        names << group->data().name;
    return names;
}

// The label text holds HTML font markup, and unitUpdatesReachEveryPanel compares it verbatim.
QString stateText(const DeviceWidget* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("stateLabel"))->text();
}

// Types the name into the new-group dialog and presses OK.
DialogSequence::Action typeName(const QString& name)
{
    // The name is captured by value because the action runs later, when the dialog opens, after
    // this call has returned.
    return [name](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))->setText(name);
        zortest::clickStandardButton(dialog, QDialogButtonBox::Ok);
    };
}

} // namespace

// The main window built on a group file of three groups, without network.
class TestGlobalWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test slot; everything after it shares the window and the group file
    // built here.
    void initTestCase()
    {
        initImageResources();
        // Keeps the application running when the window is hidden in showingRebuildsAllUnits or
        // closed in closeWritesGroupFile; about() checks the version set on the next line.
        QApplication::setQuitOnLastWindowClosed(false);
        QCoreApplication::setApplicationVersion(QStringLiteral("1.4"));

        m_groupFile = QDir::current().absoluteFilePath(QStringLiteral("groups.config"));
        {
            // File order: Stage, Balcony, Foyer.
            GroupManager writer;
            writer.setGroupFilePath(m_groupFile);
            // Stage gets one member and one active subject link, which are the counts its load
            // line in construction must report.
            GroupData stage;
            stage.name = QStringLiteral("Stage");
            stage.deviceInfos << member(kLeftMac, "Left");
            stage.m_activeSubjectLinkMap << QStringLiteral("Output1Mute");
            writer.createGroup(stage.name)->setData(stage);
            // Balcony is created with only a name and stays empty; deleteGroup relies on that for
            // its one-question rows.
            writer.createGroup(QStringLiteral("Balcony"));
            GroupData foyer;
            foyer.name = QStringLiteral("Foyer");
            foyer.deviceInfos << member(kLeftMac, "Left") << member(kRightMac, "Right");
            writer.createGroup(foyer.name)->setData(foyer);
            // This save runs before the message log exists, so it is not counted in
            // m_savesAtStart.
            writer.saveGroupFile();
        }
        // Must be set before the window is constructed, because the load lines checked in
        // construction are emitted while the window is built.
        AppContext::instance()->groupManager()->setGroupFilePath(m_groupFile);

        // The log collects messages emitted while the window is built; processEvents lets queued
        // work finish before the lines are read.
        zortest::MessageLog log;
        m_window = new GlobalWindow;
        QCoreApplication::processEvents();
        for (const QString& line : zortest::MessageLog::lines())
            m_savesAtStart += line.startsWith(QLatin1String("GroupManager::saveGroupFile()")) ? 1 : 0;
        // filter keeps each line that contains the text anywhere, not only at the start.
        m_loadLines = zortest::MessageLog::lines().filter(QStringLiteral("GlobalWindow::loadGroupFile()"));
    }

    // The window is owned through m_window and deleted only here, after every slot has run.
    void cleanupTestCase() { delete m_window; }

    // Loaded groups stand newest first above "All Units", collapsed; the group file was
    // written once per loaded group; "All Units" is open with a tile per known unit.
    void construction()
    {
        // The file holds Stage, Balcony and Foyer in that order, so newest first reverses it, and
        // "All Units" is always last.
        QCOMPARE(panelNames(), QStringList({"Foyer", "Balcony", "Stage", "All Units"}));
        const QList<BaseGroupWidget*> panels = this->panels();
        // The bound leaves out the last panel, which is the "All Units" panel checked after the
        // loop.
        for (int i = 0; i < panels.size() - 1; ++i) {
            QVERIFY(qobject_cast<GroupWidget*>(panels.at(i)));
            QVERIFY2(!panels.at(i)->isExpanded(), qPrintable(panelNames().at(i)));
        }
        QVERIFY(qobject_cast<AllUnitsGroupWidget*>(panels.last()));
        QVERIFY(panels.last()->isExpanded());
        QCOMPARE(m_savesAtStart, 3);
        QCOMPARE(groupNamesInFile(m_groupFile), QStringList({"Stage", "Balcony", "Foyer"}));
        QCOMPARE(m_loadLines,
                 QStringList({"GlobalWindow::loadGroupFile() Stage deviceInfos 1 m_activeSubjectLinkMap 1 "
                              "m_exceptionSubjectLinkMap 0",
                              "GlobalWindow::loadGroupFile() Balcony deviceInfos 0 m_activeSubjectLinkMap 0 "
                              "m_exceptionSubjectLinkMap 0",
                              "GlobalWindow::loadGroupFile() Foyer deviceInfos 2 m_activeSubjectLinkMap 0 "
                              "m_exceptionSubjectLinkMap 0"}));
        // The members became offline units with tiles in "All Units"; demo units stay hidden.
        QCOMPARE(tileMacs(panels.last()), QStringList({kLeftMac, kRightMac}));

        QCOMPARE(m_window->windowTitle(), QStringLiteral("ZOR Controller"));
        QVERIFY(m_window->windowState() & Qt::WindowMaximized);
        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->findChild<QPushButton*>(QStringLiteral("debugLoggerButton"))->isHidden());
        auto* scrollArea = m_window->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        auto* topFrame = m_window->findChild<QWidget*>(QStringLiteral("topFrame"));
        // The 10-pixel top offset and the 20-pixel height difference are the margins of 10 above
        // and 10 below.
        QCOMPARE(scrollArea->pos(), QPoint(0, 10));
        QCOMPARE(scrollArea->height(), topFrame->height() - 20);
    }

    // The group list keeps 10 pixels above and below it inside the top frame, whatever
    // the window's height.
    void scrollAreaFollowsWindowHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("whileHidden"); // resized before it is shown again
        QTest::newRow("shorter") << 500 << false;
        QTest::newRow("taller") << 760 << false;
        QTest::newRow("shorter while hidden") << 450 << true;
        QTest::newRow("taller while hidden") << 700 << true;
    }
    void scrollAreaFollowsWindowHeight()
    {
        QFETCH(int, height);
        QFETCH(bool, whileHidden);
        auto* scrollArea = m_window->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        auto* topFrame = m_window->findChild<QWidget*>(QStringLiteral("topFrame"));
        // The window is still maximized from construction; both branches leave that state first so
        // the requested height can apply.
        if (whileHidden) {
            m_window->hide();
            m_window->setWindowState(Qt::WindowNoState);
            m_window->resize(1024, height);
            m_window->show();
        } else {
            m_window->showNormal();
            m_window->resize(1024, height);
        }
        // Size changes reach the window asynchronously, so the test waits for the height, then for
        // the top frame to grow past half of it, then flushes events so the scroll area has been
        // relaid out. For example, at a height of 500 the scroll area must be exactly the top
        // frame's height minus 20.
        QTRY_COMPARE(m_window->height(), height);
        QTRY_VERIFY(topFrame->height() > height / 2);
        QCoreApplication::processEvents();
        QCOMPARE(scrollArea->height(), topFrame->height() - 20);
        QVERIFY(topFrame->height() < height);
    }
    // The Tools menu: every entry is there and enabled; the hidden entry stays hidden.
    void toolsMenu_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("software password") << "setSoftwarePasswordAction"
                                           << "Set Software Password" << true << true;
        QTest::newRow("new group") << "newGroupAction"
                                   << "New Group" << true << true;
        QTest::newRow("demo mode") << "demoModeAction"
                                   << "Enter Demo Mode" << true << true;
        // The one entry that must be present but neither visible nor enabled.
        QTest::newRow("enable update") << "actionEnable_Update"
                                       << "Enable Update" << false << false;
        QTest::newRow("firmware update of all units") << "updateAllUnitsFirmwareAction"
                                                      << "Firmware Update All Units" << true << true;
    }
    void toolsMenu()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        auto* menu = m_window->findChild<QMenu*>(QStringLiteral("menuTools"));
        auto* entry = m_window->findChild<QAction*>(action);
        QVERIFY(entry);
        // Checks that the action sits in the Tools menu itself, not only somewhere in the window.
        QVERIFY(menu->actions().contains(entry));
        QCOMPARE(entry->text(), text);
        QCOMPARE(entry->isVisible(), visible);
        QCOMPARE(entry->isEnabled(), enabled);
    }

    // A unit's status and levels reach its tile in "All Units" and in every user group
    // that holds it, and nowhere else.
    void unitUpdatesReachEveryPanel_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("powerOff");
        QTest::addColumn<float>("level1");
        QTest::addColumn<float>("level2");
        QTest::addColumn<QString>("state");
        QTest::addColumn<float>("ratio1");
        QTest::addColumn<float>("ratio2");
        QTest::newRow("online") << true << false << -20.0f << -10.0f << "<font color='cyan'>ONLINE</font>"
                                << 0.5f << 0.75f;
        // Online but powered off gives StandBy, and a level of 5 is expected to fill the right
        // meter completely (ratio 1.0).
        QTest::newRow("standby") << true << true << -30.0f << 5.0f << "<font color='red'>StandBy</font>"
                                 << 0.25f << 1.0f;
        QTest::newRow("offline") << false << false << -60.0f << -40.0f << "<font color='red'>OFFLINE</font>"
                                 << 0.0f << 0.0f;
    }
    void unitUpdatesReachEveryPanel()
    {
        QFETCH(bool, online);
        QFETCH(bool, powerOff);
        QFETCH(float, level1);
        QFETCH(float, level2);
        QFETCH(QString, state);
        QFETCH(float, ratio1);
        QFETCH(float, ratio2);

        // The unit exists only because the group members in the file became offline units when the
        // window loaded.
        Device* unit = DeviceManager::instance()->findDevice(QLatin1String(kLeftMac));
        QVERIFY(unit);
        unit->status().online = online;
        unit->status().isPowerOff = powerOff;
        unit->onStatusChanged();
        DeviceGainLevels levels;
        // The left meter is checked against level1 and the right meter against level2, so indices
        // 10 and 11 are the pair these tests drive.
        levels.levels[10] = level1;
        levels.levels[11] = level2;
        unit->onLevelsReceived(&levels);

        // Names are collected in panel order, which is Foyer, Balcony, Stage and All Units at this
        // point; Balcony does not hold Left, so it must be missing.
        QStringList panelsWithTile;
        for (BaseGroupWidget* panel : panels()) {
            for (DeviceWidget* tile : panel->dropdownArea()->tiles()) {
                if (tile->device() != unit)
                    continue;
                panelsWithTile << panel->group()->data().name;
                QCOMPARE(stateText(tile), state);
                QCOMPARE(tile->findChild<QAudioLevel*>(QStringLiteral("leftMeter"))->levelRatio(), ratio1);
                QCOMPARE(tile->findChild<QAudioLevel*>(QStringLiteral("rightMeter"))->levelRatio(), ratio2);
            }
        }
        QCOMPARE(panelsWithTile, QStringList({"Foyer", "Stage", "All Units"}));
    }

    // A new unit: "All Units" counts it and shows its tile once the events of the burst
    // are handled; a user group that does not hold it shows no tile.
    void addedUnitGetsTile()
    {
        BaseGroupWidget* allUnits = panels().last();
        auto* members = allUnits->stateWidget()->findChild<QLabel*>(QStringLiteral("membersCountLabel"));
        DeviceInfo info = member("02:00:00:00:00:b3", "Third");
        DeviceManager::instance()->addDevice(info);
        // 3 is Left and Right from the file plus Third; none has reported online. QTRY is needed
        // because the count and tile arrive through queued events.
        QTRY_COMPARE(members->text(), QStringLiteral("3 (3 offline)"));
        QTRY_VERIFY(tileMacs(allUnits).contains(info.mac));
        // A count of exactly 1 catches a tile created twice for the same unit.
        QCOMPARE(tileMacs(allUnits).count(info.mac), 1);
        for (BaseGroupWidget* panel : panels()) {
            if (panel != allUnits)
                QVERIFY(!tileMacs(panel).contains(info.mac));
        }
    }

    // A burst of new units on a shown window: every tile "All Units" had stays, the new
    // units' tiles follow in the order of the unit list, and the counts take them all in.
    // A whole installation's tiles come over several turns: the window keeps turning.
    void burstOfUnitsKeepsTiles()
    {
        // Depends on "All Units" still being expanded from construction, and waits for exposure so
        // the burst lands on a shown window.
        BaseGroupWidget* allUnits = panels().last();
        QVERIFY(allUnits->isExpanded());
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const QList<DeviceWidget*> before = allUnits->dropdownArea()->tiles();
        QVERIFY(!before.isEmpty());
        // QPointer turns null if a tile is deleted, so a rebuilt tile shows as a failure instead
        // of a dangling pointer.
        QList<QPointer<DeviceWidget>> kept;
        for (DeviceWidget* tile : before)
            kept << tile;
        const QStringList macsBefore = tileMacs(allUnits);

        constexpr int kAdded = 300;
        QStringList added;
        zortest::StallProbe probe;
        for (int i = 0; i < kAdded; ++i) {
            // The fifth byte is 1 + i/256 and the sixth is i%256, both as two hex digits: i = 0
            // gives 02:00:00:00:01:00, i = 255 gives ...:01:ff and i = 256 gives ...:02:00. That
            // is 300 distinct macs, none equal to the b1 to b3 units, whose fifth byte is 00.
            const QString mac = QStringLiteral("02:00:00:00:%1:%2")
                                    .arg(1 + i / 256, 2, 16, QLatin1Char('0'))
                                    .arg(i % 256, 2, 16, QLatin1Char('0'));
            DeviceInfo info = member(qPrintable(mac), "Burst");
            DeviceManager::instance()->addDevice(info);
            added << mac;
        }
        // The wait is given 10000 ms through zortest::timeout.
        QTRY_COMPARE_WITH_TIMEOUT(allUnits->dropdownArea()->tiles().size(), before.size() + kAdded,
                                  zortest::timeout(10000));
        // The probe must first finish; if it is not within bounds, its summary becomes the failure
        // message.
        QVERIFY(probe.finish());
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));
        // The old tiles keep their order and the 300 new ones follow in the order they were added.
        QCOMPARE(tileMacs(allUnits), macsBefore + added);
        const QList<DeviceWidget*> after = allUnits->dropdownArea()->tiles();
        // Each surviving tile must be the same widget object at the same index, not an equal
        // replacement.
        for (int i = 0; i < kept.size(); ++i) {
            QVERIFY2(kept.at(i), qPrintable(macsBefore.at(i)));
            QCOMPARE(after.at(i), kept.at(i).data());
        }
        // Two tiles to a row of 86 pixels, plus the margin.
        QCOMPARE(allUnits->dropdownArea()->height(), (after.size() + 1) / 2 * 86 + 12);
        auto* members = allUnits->stateWidget()->findChild<QLabel*>(QStringLiteral("membersCountLabel"));
        QTRY_COMPARE(members->text(), QStringLiteral("%1 (%1 offline)").arg(after.size()));
    }

    // Demo mode shows DemoOne and DemoTwo in "All Units" only; the action names the way back.
    void demoMode_data()
    {
        QTest::addColumn<int>("triggers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("demoShown");
        QTest::newRow("entered") << 1 << "Leave Demo Mode" << true;
        QTest::newRow("entered and left") << 2 << "Enter Demo Mode" << false;
        QTest::newRow("entered again") << 3 << "Leave Demo Mode" << true;
    }
    void demoMode()
    {
        QFETCH(int, triggers);
        QFETCH(QString, text);
        QFETCH(bool, demoShown);
        auto* action = m_window->findChild<QAction*>(QStringLiteral("demoModeAction"));
        // Triggers count from the normal state, because the previous row turns demo mode off at
        // the end.
        for (int i = 0; i < triggers; ++i)
            action->trigger();
        QCOMPARE(action->text(), text);
        QCOMPARE(action->isChecked(), demoShown);
        for (BaseGroupWidget* panel : panels()) {
            const QStringList macs = tileMacs(panel);
            // Demo tiles are expected only in the last panel, "All Units", and only while demo
            // mode is on; their macs are the literal names DemoOne and DemoTwo.
            const bool expected = demoShown && panel == panels().last();
            QCOMPARE(macs.contains(QStringLiteral("DemoOne")), expected);
            QCOMPARE(macs.contains(QStringLiteral("DemoTwo")), expected);
        }
        // Back to the normal state for the next row.
        if (action->isChecked())
            action->trigger();
    }

    // New group from the menu or the image button: a free name gives a collapsed panel at
    // the top and a written file; a name in use, in any letter case, gives the warning.
    void newGroup_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("name"); // empty: the dialog is cancelled
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("created");
        // Each entry the closer records is the box title and text joined by " | ", as in about().
        const QStringList warning{"Warning | This name is already in use. Please choose another group name!"};
        QTest::newRow("menu, free name") << "newGroupAction"
                                         << "Side Fill" << QStringList() << true;
        QTest::newRow("button, free name") << "newGroupButton"
                                           << "Delay Tower" << QStringList() << true;
        QTest::newRow("name in use, other case") << "newGroupAction"
                                                 << "bALCONY" << warning << false;
        // Relies on the first row having created Side Fill; the rows run in order on the same
        // window.
        QTest::newRow("name in use, same case") << "newGroupButton"
                                                << "Side Fill" << warning << false;
        QTest::newRow("cancelled") << "newGroupAction"
                                   << "" << QStringList() << false;
    }
    void newGroup()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, name);
        QFETCH(QStringList, boxes);
        QFETCH(bool, created);

        const QStringList before = panelNames();
        zortest::MessageBoxCloser closer;
        // The answer is set up before triggering so that it can handle the new-group dialog the
        // trigger opens; an empty name means Cancel is pressed.
        DialogSequence dialogs({name.isEmpty() ? closingAction("Cancel") : typeName(name)});
        if (trigger == QLatin1String("newGroupButton"))
            QTest::mouseClick(m_window->findChild<QPushButton*>(trigger), Qt::LeftButton);
        else
            m_window->findChild<QAction*>(trigger)->trigger();

        QCOMPARE(dialogs.seen(), QStringList({"GroupNewDialog"}));
        QCOMPARE(closer.boxes(), boxes);
        if (!boxes.isEmpty())
            QVERIFY(closer.anyWithParent());
        if (created) {
            // The created group goes to the top, in front of all the existing panels.
            QCOMPARE(panelNames(), QStringList(name) + before);
            QVERIFY(!panels().first()->isExpanded());
            QVERIFY(groupNamesInFile(m_groupFile).contains(name));
        } else {
            QCOMPARE(panelNames(), before);
        }
    }

    void about()
    {
        zortest::MessageBoxCloser closer;
        m_window->findChild<QAction*>(QStringLiteral("actionAbout"))->trigger();
        // The version shown is the one set in initTestCase, and this box has no parent.
        QCOMPARE(closer.boxes(), QStringList({"Application Version | Version: 1.4"}));
        QVERIFY(!closer.anyWithParent());
    }

    // Showing the window again rebuilds the "All Units" tiles, after the show.
    void showingRebuildsAllUnits()
    {
        BaseGroupWidget* allUnits = panels().last();
        QVERIFY(!allUnits->dropdownArea()->tiles().isEmpty());
        // Watched through QPointer so its deletion can be seen; the Stage tile checks that user
        // groups are left alone.
        QPointer<DeviceWidget> oldTile = allUnits->dropdownArea()->tiles().first();
        QPointer<DeviceWidget> userTile =
            panels().at(panelNames().indexOf("Stage"))->dropdownArea()->tiles().first();
        m_window->hide();
        m_window->show();
        // The tile is still alive right after show returns; the rebuild comes later, and QTRY
        // waits for the old tile to be deleted.
        QVERIFY(oldTile);
        QTRY_VERIFY(!oldTile);
        QVERIFY(!allUnits->dropdownArea()->tiles().isEmpty());
        QVERIFY(userTile);
    }

    // Empty group: one question; group with units: a second one, whose Cancel keeps it.
    void deleteGroup_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("deleted");
        const QStringList one{"DeleteGroupDialog"};
        const QStringList two{"DeleteGroupDialog", "DeleteGroupMemberDialog"};
        // Foyer rows run first: the two cancelled rows must leave it in place so the confirmed row
        // can delete it.
        QTest::newRow("with units, first cancelled") << "Foyer" << QStringList{"Cancel"} << one << false;
        QTest::newRow("with units, second cancelled")
            << "Foyer" << QStringList{"Ok", "Cancel"} << two << false;
        QTest::newRow("with units, both confirmed") << "Foyer" << QStringList{"Ok", "Ok"} << two << true;
        QTest::newRow("empty, cancelled") << "Balcony" << QStringList{"Cancel"} << one << false;
        QTest::newRow("empty, confirmed") << "Balcony" << QStringList{"Ok"} << one << true;
    }
    void deleteGroup()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, deleted);

        const int index = panelNames().indexOf(group);
        QVERIFY(index >= 0);
        // The panel is watched through QPointer; the model pointer is only compared against the
        // manager's list, never dereferenced.
        QPointer<BaseGroupWidget> panel = panels().at(index);
        Group* model = panel->group();
        QList<DialogSequence::Action> actions;
        for (const QString& answer : answers)
            actions << closingAction(answer);
        DialogSequence sequence(actions);
        QTest::mouseClick(panel->stateWidget()->findChild<QPushButton*>(QStringLiteral("deleteButton")),
                          Qt::LeftButton);
        QCOMPARE(sequence.seen(), dialogs);
        // Runs the pending deleteLater calls so a deleted panel really goes away and the QPointer
        // reads null before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(panelNames().contains(group), !deleted);
        QCOMPARE(bool(panel), !deleted);
        QCOMPARE(AppContext::instance()->groupManager()->groups().contains(model), !deleted);
        QCOMPARE(groupNamesInFile(m_groupFile).contains(group), !deleted);
        // The units stay in the unit list.
        QVERIFY(DeviceManager::instance()->findDevice(QLatin1String(kRightMac)));
    }

    // Closing the window writes the group file from memory.
    void closeWritesGroupFile()
    {
        // Stage is still first in the manager because it is the first entry in the file and no
        // earlier test deletes it.
        Group* stage = AppContext::instance()->groupManager()->groups().first();
        QCOMPARE(stage->data().name, QStringLiteral("Stage"));
        // Changed only in memory; nothing writes the file until the window is closed.
        stage->data().description = QStringLiteral("changed in memory");
        // close returns true only when the window accepted the close.
        QVERIFY(m_window->close());

        GroupManager reader;
        reader.setGroupFilePath(m_groupFile);
        // Read through a separate manager so the check sees the file's contents, not the in-memory
        // group.
        const QVector<Group*> loaded = reader.loadGroupFile();
        QVERIFY(!loaded.isEmpty());
        QCOMPARE(loaded.first()->data().description, QStringLiteral("changed in memory"));
    }

private:
    // Walks the layout of the scroll area's contents in order; items with no widget, or a widget
    // that is not a group panel, give null from qobject_cast and are skipped.
    QList<BaseGroupWidget*> panels() const
    {
        QList<BaseGroupWidget*> list;
        QLayout* layout = m_window->findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"))->layout();
        for (int i = 0; i < layout->count(); ++i) {
            if (auto* panel = qobject_cast<BaseGroupWidget*>(layout->itemAt(i)->widget()))
                list << panel;
        }
        return list;
    }
    // Returns one name per panel in layout order, newest user group first and "All Units" last.
    QStringList panelNames() const
    {
        QStringList names;
        for (const BaseGroupWidget* panel : panels())
            names << panel->group()->data().name;
        return names;
    }
    // Returns the macs of a panel's tiles in their display order; the tests compare against it as
    // a list, so order matters.
    static QStringList tileMacs(const BaseGroupWidget* panel)
    {
        QStringList macs;
        for (const DeviceWidget* tile : panel->dropdownArea()->tiles())
            macs << tile->device()->info().mac;
        return macs;
    }

    // Owned by the test and deleted in cleanupTestCase.
    GlobalWindow* m_window = nullptr;
    QString m_groupFile;
    // Counted once, while the window is built, and never updated afterwards.
    int m_savesAtStart = 0;
    // The load lines captured at construction, compared exactly in construction().
    QStringList m_loadLines;
};

ZOR_TEST_MAIN(TestGlobalWindow)
#include "tst_globalwindow.moc"
