/*
 * Checks the all-units group panel against the process-wide DeviceManager. Helpers register units
 * there and read the panel's labels, header buttons, tiles and meters by object name. The slots
 * run in declaration order and share that registry, so units added by one slot are still present
 * in every later slot, and the expected lists and counts below depend on it. Each slot builds its
 * own panel, expands it where tiles are needed, then drives demo mode, mute, refresh or level
 * updates and compares texts, tile order and sizes.
 */
#include "EventCounter.h"
#include "TestMain.h"
#include "WidgetChecks.h"
#include "groups/model/Group.h"
#include "groups/widgets/AllUnitsGroupWidget.h"
#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/DropdownArea.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "mainwindow/widgets/QAudioLevel.h"
#include "store/ImageResources.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Registers a unit whose name equals its MAC and sets its online flag after adding it; the unit
// stays registered for the rest of the process, which is why later slots see it.
Device* addUnit(const QString& mac, bool online)
{
    DeviceInfo info;
    info.mac = mac;
    info.name = mac;
    info.ip = QStringLiteral("127.0.0.1");
    Device* device = DeviceManager::instance()->addDevice(info);
    device->status().online = online;
    return device;
}

// Searches the panel's state widget for a label with that object name and returns its current
// text.
QString labelText(const AllUnitsGroupWidget& panel, const char* name)
{
    return panel.stateWidget()->findChild<QLabel*>(QLatin1String(name))->text();
}

QPushButton* headerButton(const AllUnitsGroupWidget& panel, const char* name)
{
    return panel.stateWidget()->findChild<QPushButton*>(QLatin1String(name));
}

QAudioLevel* leftMeter(const DeviceWidget* tile)
{
    return tile->findChild<QAudioLevel*>(QStringLiteral("leftMeter"));
}

// Whether the meter's middle shows colour on screen.
bool meterShowsColour(const QAudioLevel* meter)
{
    // Samples the pixel at the meter's centre as drawn on screen; the mask keeps only the low 24
    // bits, so the top byte never decides whether colour is shown.
    return (zortest::pixelOnScreen(meter, QPoint(meter->width() / 2, meter->height() / 2)) & 0xffffff) != 0;
}

// Tiles are read in the dropdown area's order, which the slots compare against the order of the
// unit list.
QStringList tileMacs(const AllUnitsGroupWidget& panel)
{
    QStringList macs;
    for (const DeviceWidget* tile : panel.dropdownArea()->tiles())
        macs << tile->device()->info().mac;
    return macs;
}

} // namespace

// Runs in a process of its own: the all-units group shows the whole unit list.
class TestAllUnitsGroupWidget : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all slots: these three units, the third offline, start every expected list
    // below.
    void initTestCase()
    {
        initImageResources();
        addUnit("unit-0", true);
        addUnit("unit-1", true);
        addUnit("unit-2", false);
    }

    void construction()
    {
        // A new panel starts folded at the 70-pixel header height; the expanded slots add the tile
        // area's height to it.
        AllUnitsGroupWidget panel;
        QVERIFY(!panel.isExpanded());
        QCOMPARE(panel.height(), 70);
        QCOMPARE(labelText(panel, "captionLabel"), QStringLiteral("ALL UNITS"));
        // Making the group made the two demo units, online, after the units already known.
        QStringList macs;
        for (const Device* device : DeviceManager::instance()->devices())
            macs << device->info().mac + (device->info().isDemo ? " demo" : "") +
                        (device->status().online ? " online" : "");
        QCOMPARE(macs, QStringList({"unit-0 online", "unit-1 online", "unit-2", "DemoOne demo online",
                                    "DemoTwo demo online"}));
        QCOMPARE(DeviceManager::instance()->findDevice("DemoTwo")->info().deviceType, quint16(2));
    }

    void demoMode_data()
    {
        QTest::addColumn<QList<bool>>("steps"); // true: show demo units, false: hide them
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("members");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<int>("areaHeight");

        const QStringList real{"unit-0", "unit-1", "unit-2"};
        const QStringList all = real + QStringList{"DemoOne", "DemoTwo"};
        // Area heights follow the rule checked in addNewTiles: 3 tiles give (3 + 1) / 2 = 2 rows,
        // 2 * 86 + 12 = 184; 5 tiles give 3 rows, 270. Among the real units only unit-0 and unit-1
        // are online, and both demo units are, hence 2 and 4.
        QTest::newRow("demo mode off") << QList<bool>{} << "All Units ( 2 units online)"
                                       << "3 (1 offline)" << real << 184;
        QTest::newRow("demo mode on") << QList<bool>{true} << "All Units ( 4 units online)"
                                      << "5 (1 offline)" << all << 270;
        QTest::newRow("on, then off again") << QList<bool>{true, false} << "All Units ( 2 units online)"
                                            << "3 (1 offline)" << real << 184;
    }
    void demoMode()
    {
        QFETCH(QList<bool>, steps);
        QFETCH(QString, name);
        QFETCH(QString, members);
        QFETCH(QStringList, tiles);
        QFETCH(int, areaHeight);

        AllUnitsGroupWidget panel;
        panel.expand();
        // Steps are applied in order, so the last row checks that hiding after showing restores
        // the real-units state.
        for (bool show : steps) {
            if (show)
                panel.showDemoUnits();
            else
                panel.hideDemoUnits();
        }
        QCOMPARE(labelText(panel, "nameLabel"), name);
        QCOMPARE(labelText(panel, "membersCountLabel"), members);
        QCOMPARE(tileMacs(panel), tiles);
        QCOMPARE(panel.dropdownArea()->height(), areaHeight);
        // Panel height is the 70-pixel header plus the area, e.g. 70 + 184 = 254 with demo mode
        // off.
        QCOMPARE(panel.height(), 70 + areaHeight);
    }

    // Mute-all with demo mode off also mutes the hidden demo units; they show muted later.
    void muteAllReachesHiddenDemoUnits()
    {
        AllUnitsGroupWidget panel;
        panel.expand();
        // One click of the header mute button reaches every registered unit, including the two
        // demo units that have no tile while demo mode is off.
        QTest::mouseClick(headerButton(panel, "muteButton"), Qt::LeftButton);
        for (const Device* device : DeviceManager::instance()->devices())
            QVERIFY2(device->status().isFullyMuted(), qPrintable(device->info().mac));

        // Hidden units have no tile; their updates are dropped.
        Device* demo = DeviceManager::instance()->findDevice("DemoOne");
        panel.updateDevice(demo);
        panel.updateDeviceLevels(demo);
        // Three is the number of real units registered so far; refreshTakesNewUnits registers a
        // fourth later.
        QCOMPARE(panel.dropdownArea()->tiles().size(), 3);

        // Showing the demo units builds their tiles from the stored mute state, so all five mute
        // buttons start checked and the muted count reads 5.
        panel.showDemoUnits();
        const QList<DeviceWidget*> tiles = panel.dropdownArea()->tiles();
        QCOMPARE(tiles.size(), 5);
        for (const DeviceWidget* tile : tiles)
            QVERIFY(tile->findChild<QPushButton*>("muteButton")->isChecked());
        QCOMPARE(labelText(panel, "mutedCountLabel"), QStringLiteral("5"));

        // The second click acts as a toggle and clears both output mutes on every unit, demo ones
        // included.
        QTest::mouseClick(headerButton(panel, "muteButton"), Qt::LeftButton);
        for (const Device* device : DeviceManager::instance()->devices())
            QVERIFY(!device->status().output1Mute && !device->status().output2Mute);
    }

    // A unit added later shows after the panel's refresh.
    void refreshTakesNewUnits()
    {
        AllUnitsGroupWidget panel;
        panel.expand();
        // The panel does not pick up a unit registered after it was built; its tiles stay
        // unchanged until refresh.
        addUnit("unit-3", true);
        QCOMPARE(tileMacs(panel), QStringList({"unit-0", "unit-1", "unit-2"}));
        panel.refresh();
        QCOMPARE(tileMacs(panel), QStringList({"unit-0", "unit-1", "unit-2", "unit-3"}));
        // unit-0, unit-1 and the new unit-3 are online and unit-2 is not, so the name reports 3.
        QCOMPARE(labelText(panel, "nameLabel"), QStringLiteral("All Units ( 3 units online)"));
    }

    // New units after the last tile get tiles of their own and every tile stays; when the
    // shown units no longer begin with the tiled ones, the tiles are built anew in the
    // order of the unit list.
    void addNewTiles_data()
    {
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("showDemo"); // changed behind the tile area's back
        QTest::addColumn<bool>("kept");
        QTest::newRow("nothing new") << 0 << false << true;
        QTest::newRow("new units") << 3 << false << true;
        // Before this row the tiles are unit-0, unit-1, unit-2, unit-3 and the three units of the
        // previous row. With demo units shown, DemoOne follows unit-2 in the shown list, so the
        // fourth tile no longer matches and every tile is rebuilt.
        QTest::newRow("demo units shown in between") << 2 << true << false;
    }
    void addNewTiles()
    {
        QFETCH(int, added);
        QFETCH(bool, showDemo);
        QFETCH(bool, kept);

        AllUnitsGroupWidget panel;
        panel.expand();
        DropdownArea* area = panel.dropdownArea();
        const QList<DeviceWidget*> before = area->tiles();
        // A QPointer turns null when its tile is deleted, which is how the test tells kept tiles
        // from rebuilt ones.
        QList<QPointer<DeviceWidget>> watched;
        for (DeviceWidget* tile : before)
            watched << tile;
        QSignalSpy resized(area, &DropdownArea::sizeChanged);

        for (int i = 0; i < added; ++i)
            addUnit(QStringLiteral("%1-%2").arg(QTest::currentDataTag()).arg(i), true);
        area->group()->setShowDemo(showDemo);
        area->addNewTiles();

        QStringList expected;
        // The expected tiles are the registry's units in order, filtered by the same demo rule.
        for (const Device* device : DeviceManager::instance()->devices()) {
            if (showDemo || !device->info().isDemo)
                expected << device->info().mac;
        }
        QCOMPARE(tileMacs(panel), expected);
        // Two tiles per row, 86 pixels per row plus 12: in the second row seven real units give (7
        // + 1) / 2 = 4 rows, so 4 * 86 + 12 = 356.
        QCOMPARE(area->height(), (expected.size() + 1) / 2 * 86 + 12);
        // The area signals its new size once when units were added, even when it rebuilds, and not
        // at all when nothing changed.
        QCOMPARE(resized.count(), added > 0 ? 1 : 0);
        for (int i = 0; i < watched.size(); ++i) {
            QCOMPARE(bool(watched.at(i)), kept);
            if (kept)
                QCOMPARE(area->tiles().at(i), before.at(i));
        }
        // Every tile sits in its grid cell, two to a row.
        const QList<DeviceWidget*> tiles = area->tiles();
        for (int i = 0; i < tiles.size(); ++i) {
            auto* grid = static_cast<QGridLayout*>(tiles.at(i)->parentWidget()->layout());
            int row = -1;
            int column = -1;
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(grid->indexOf(tiles.at(i)), &row, &column, &rowSpan, &columnSpan);
            // Tile i goes to column i % 2 and row i / 2; tile 5, for example, sits in row 2,
            // column 1.
            QCOMPARE(QPoint(column, row), QPoint(i % 2, i / 2));
        }
    }

    // The main window's list of panels with many units (last: it adds them to the list). A
    // level change of a tile scrolled out of view asks the window for no repaint at all;
    // scrolled into view, the tile shows its current levels. A folded panel's tile shows
    // them once the panel opens.
    void tilesOutOfViewPaintNothing()
    {
        // Thirty more units make the expanded panel far taller than the 300-pixel viewport, so the
        // last tile starts out of view.
        for (int i = 0; i < 30; ++i)
            addUnit(QStringLiteral("view-%1").arg(i), true);
        Device* first = DeviceManager::instance()->devices().first();
        Device* last = DeviceManager::instance()->devices().last();
        QScrollArea view;
        auto* list = new QWidget;
        auto* foldedPanel = new AllUnitsGroupWidget(list);
        auto* panel = new AllUnitsGroupWidget(list);
        auto* layout = new QVBoxLayout(list);
        layout->addWidget(foldedPanel);
        layout->addWidget(panel);
        panel->expand();
        // adjustSize gives the list its full height before it goes into the scroll area, so the
        // view can later scroll to the last tile.
        list->adjustSize();
        view.setWidget(list);
        view.resize(980, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<DeviceWidget*> tiles = panel->dropdownArea()->tiles();
        QCOMPARE(tiles.last()->device(), last);
        QAudioLevel* shownMeter = leftMeter(tiles.first());
        QAudioLevel* awayMeter = leftMeter(tiles.last());
        zortest::EventCounter shownPaints(shownMeter, QEvent::Paint);
        zortest::EventCounter awayPaints(awayMeter, QEvent::Paint);
        zortest::EventCounter windowUpdates(&view, QEvent::UpdateRequest);
        // Writes the unit's level at index 10, then passes the unit to both panels, so the folded
        // one also receives every level.
        const auto newLevel = [&](Device* unit, float level) {
            unit->status().levels.levels[10] = level;
            foldedPanel->updateDeviceLevels(unit);
            panel->updateDeviceLevels(unit);
        };

        newLevel(first, 0.0f);
        QTRY_VERIFY(shownPaints.count > 0);
        QTRY_VERIFY(meterShowsColour(shownMeter));
        // Reset after the visible meter has repainted, so only requests caused by the out-of-view
        // updates are counted below.
        windowUpdates.count = 0;

        newLevel(last, -20.0f);
        newLevel(last, 0.0f);
        // A fixed wait gives any queued repaint time to happen before the counts are checked.
        QTest::qWait(50);
        QCOMPARE(windowUpdates.count, 0);
        QCOMPARE(awayPaints.count, 0);
        // The meter still holds the latest level even though nothing was drawn; a level of 0.0 is
        // expected to read as a ratio of 1.0.
        QCOMPARE(awayMeter->levelRatio(), 1.0f);

        // Scrolling the tile into view must paint it with the level it stored while hidden.
        view.ensureWidgetVisible(tiles.last());
        QTRY_VERIFY(awayPaints.count > 0);
        QTRY_VERIFY(meterShowsColour(awayMeter));

        // The folded panel's tiles, which missed no level, open with the units' levels.
        view.verticalScrollBar()->setValue(0);
        // The folded panel sits above the other one, so after scrolling to the top its first tile,
        // unit-0's, is in view and shows the 0.0 level set at the start.
        foldedPanel->expand();
        list->adjustSize();
        QAudioLevel* foldedMeter = leftMeter(foldedPanel->dropdownArea()->tiles().first());
        QCOMPARE(foldedMeter->levelRatio(), 1.0f);
        QTRY_VERIFY(meterShowsColour(foldedMeter));
    }
};

ZOR_TEST_MAIN(TestAllUnitsGroupWidget)
#include "tst_allunitsgroupwidget.moc"
