/*
 * Exercises the group panel: a GroupWidget with its header state widget and drop-down tile area,
 * built over units added to the process-wide DeviceManager list. Helpers create units in a chosen
 * state, wrap them in a Group and find header children by object name. Tests drive the panel
 * through refresh, expand and collapse, updateDevice calls or mouse clicks, then compare label
 * texts, check states, geometry and grid cells. Tests that send commands link each unit to a
 * SimulatedUnit on loopback, compare the hex of the frames it receives, and record unit signals in
 * order. Modal dialogs are answered by whenModalShown callbacks, which are registered before the
 * click that opens the dialog.
 */
#include "ModalDialogDriver.h"
#include "SimulatedUnit.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "groups/model/Group.h"
#include "groups/model/GroupManager.h"
#include "groups/widgets/BaseGroupStateWidget.h"
#include "groups/widgets/DropdownArea.h"
#include "groups/widgets/GroupStateWidget.h"
#include "groups/widgets/GroupWidget.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "mainwindow/widgets/QAudioLevel.h"
#include "store/ImageResources.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <vector>

using zortest::hexBytes;
using zortest::SimulatedUnit;

namespace {

// A unit of the process-wide list in a known state. Flags: "online", "muted" (both
// outputs), "mute1" (output 1 only), "off" (powered off), "demo".
Device* addUnit(const QString& mac, const QString& flags = QString(), quint16 port = DeviceInfo::DefaultPort)
{
    // Splitting with SkipEmptyParts turns an empty string into no flags and "online muted" into
    // two flags. A flag that none of the checks below asks for is ignored.
    const QStringList f = flags.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    DeviceInfo info;
    info.mac = mac;
    // The counter is shared by every call in the process, so names keep growing across tests: the
    // first unit made is "Unit 1", the next "Unit 2", and so on.
    static int serial = 0;
    info.name = QStringLiteral("Unit %1").arg(++serial); // tiles show 15 characters
    // Every unit points at the simulator's address, so the port alone decides which SimulatedUnit
    // a linked unit talks to.
    info.ip = SimulatedUnit::address();
    info.port = port;
    info.isDemo = f.contains("demo");
    // The status fields below are written in place on the returned unit, without any setter, so
    // the panel only learns of them through refresh or updateDevice.
    Device* device = DeviceManager::instance()->addDevice(info);
    DeviceStatus& s = device->status();
    s.online = f.contains("online");
    // "mute1" sets output 1 only, while "muted" sets both outputs. The headerCounts row "one
    // output muted is not muted" relies on this split.
    s.output1Mute = f.contains("muted") || f.contains("mute1");
    s.output2Mute = f.contains("muted");
    s.isPowerOff = f.contains("off");
    return device;
}

// The group holds copies of each unit's info, not Device pointers, and an empty list gives a group
// with no members. The returned unique_ptr is declared before the panel in each test, so it is
// destroyed after the panel that uses it.
std::unique_ptr<Group> makeGroup(const QString& name, const QList<Device*>& units)
{
    GroupData data;
    data.name = name;
    for (const Device* unit : units)
        data.deviceInfos << unit->info();
    auto group = std::make_unique<Group>();
    group->setData(data);
    return group;
}

// findChild searches all descendants by object name. qFatal aborts the whole test run rather than
// failing one check, so a renamed child shows up as a crash that carries its name.
template <typename W>
W* child(const QWidget* parent, const char* name)
{
    auto* widget = parent->findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("child %s missing", name);
    return widget;
}

// The search covers only the header state widget, not the drop-down area.
QString labelText(const BaseGroupWidget& panel, const char* name)
{
    return child<QLabel>(panel.stateWidget(), name)->text();
}

QPushButton* headerButton(const BaseGroupWidget& panel, const char* name)
{
    return child<QPushButton>(panel.stateWidget(), name);
}

// Blocking signals changes only the check state, so any slot the panel has connected to the button
// stays silent. Tests use this to preset a button before a refresh or a click.
void setCheckedSilently(QPushButton* button, bool checked)
{
    button->blockSignals(true);
    button->setChecked(checked);
    button->blockSignals(false);
}

// The geometry is relative to the parent, formatted as x,y,width,height, for example
// "70,13,200,20".
QString rect(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// toHex(' ') writes lower-case byte pairs separated by spaces, for example "02 aa", which is the
// form compared against received frames.
QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// A fixed prefix, the given uid, a four-byte word that depends on the flag, and a fixed suffix are
// joined, then rendered as spaced hex so the result equals what received() reports for the same
// bytes.
QString setFrame(const char* uid, bool on)
{
    return hex(hexBytes("02aa01aa 10000000 0100 0000 00000000") + hexBytes(uid) +
               hexBytes(on ? "01000000" : "00000000") + hexBytes("00000000 23011111"));
}

// Units of the process-wide list, each connected to a simulated unit on loopback.
struct LinkedUnits
{
    // Each of count units gets its own listening simulator and a list unit that carries that port
    // and a name built from the prefix and index. start stops at the first failure and returns
    // false, leaving the units set up so far in the lists.
    bool start(const QString& prefix, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto unit = std::make_unique<SimulatedUnit>();
            if (!unit->listen())
                return false;
            Device* device = addUnit(QStringLiteral("%1-%2").arg(prefix).arg(i), QString(), unit->port());
            // 600000 ms is ten minutes, far beyond any wait in these tests.
            device->networkController()->setHeartbeatInterval(600000);
            device->connectIfUnconnected();
            // The link is ready only once the simulator is connected, at least 12 frames have
            // arrived and the unit reports online. Clearing the frames afterwards means later
            // comparisons see only what the test itself causes.
            if (!unit->waitForConnected() || !unit->waitForFrames(12) ||
                !QTest::qWaitFor([device] { return device->status().online; }, zortest::timeout(5000)))
                return false;
            unit->clearReceived();
            units.push_back(std::move(unit));
            devices << device;
        }
        return true;
    }
    // What each unit received, after a short wait for the expected number of frames
    // (one count for every unit, or one count per unit: no wait for a unit that gets none).
    QList<QStringList> received(int expectedEach)
    {
        // One count is repeated for every unit, so received(1) with three units waits as
        // received({1, 1, 1}) would.
        return received(QVector<int>(int(units.size()), expectedEach));
    }
    QList<QStringList> received(const QVector<int>& expected)
    {
        // Only units expecting frames are waited on, for up to 2000 ms each. The extra 100 ms then
        // lets surplus frames arrive, so they show up in the comparison instead of being missed.
        for (int i = 0; i < int(units.size()); ++i) {
            if (expected.value(i) > 0)
                units[i]->waitForFrames(expected.value(i), 2000);
        }
        QTest::qWait(100);
        QList<QStringList> all;
        for (const auto& unit : units) {
            QStringList frames;
            for (const zortest::SimulatedFrame& frame : unit->frames())
                frames << hex(frame.raw);
            all << frames;
        }
        return all;
    }
    void clear()
    {
        for (const auto& unit : units)
            unit->clearReceived();
    }

    // units and devices share index order, so frames from units[i] belong to devices[i].
    std::vector<std::unique_ptr<SimulatedUnit>> units;
    QList<Device*> devices;
};

// The unit signals of some units, in order.
struct Announcements
{
    // Every connection uses the member context object, so all of them end when the Announcements
    // is destroyed. Entries from several units interleave in the order the signals are emitted.
    explicit Announcements(const QList<Device*>& devices)
    {
        for (Device* device : devices) {
            QObject::connect(device, &Device::deviceStatusChanged, &context, [this] { list << "status"; });
            QObject::connect(device, &Device::deviceGainLevelsChanged, &context,
                             [this] { list << "levels"; });
        }
    }
    QObject context;
    QStringList list;
};

// The MACs follow the area's tile order, so comparisons also check that order.
QStringList tileMacs(const DropdownArea* area)
{
    QStringList macs;
    for (const DeviceWidget* tile : area->tiles())
        macs << tile->device()->info().mac;
    return macs;
}

} // namespace

// Each private slot runs as one test function. A slot with a _data twin runs once per row added
// there, and QFETCH reads that row's columns.
class TestGroupWidgets : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test function builds its first widget.
    void initTestCase() { initImageResources(); }

    void headerLooks()
    {
        auto group = makeGroup("Looks", {});
        GroupWidget panel(group.get(), nullptr);
        const BaseGroupStateWidget* header = panel.stateWidget();
        // The header is 890 by 70 inside a parent of 907 by 70.
        QCOMPARE(header->size(), QSize(890, 70));
        QVERIFY(header->testAttribute(Qt::WA_StyledBackground));
        QCOMPARE(header->parentWidget()->size(), QSize(907, 70));

        QStringList children;
        // children() lists direct children only, in creation order, so the expected list below
        // also fixes that order. Non-widget children are skipped.
        for (QObject* object : header->children()) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (!widget)
                continue;
            QString line = widget->objectName() + QLatin1Char(' ') + rect(widget);
            if (auto* label = qobject_cast<QLabel*>(widget))
                line += QLatin1Char(' ') + label->text();
            if (auto* button = qobject_cast<QPushButton*>(widget))
                line += button->isCheckable() ? QStringLiteral(" checkable") : QString();
            children << line;
        }
        QCOMPARE(
            children,
            QStringList({"nameLabel 70,13,200,20 Looks", "captionLabel 70,44,200,10 GROUP NAME",
                         "membersCaptionLabel 300,10,80,10 MEMBERS:", "membersCountLabel 380,10,190,10 0",
                         "mutedCaptionLabel 300,27,60,10 MUTED:", "mutedCountLabel 380,27,80,10 0",
                         "offCaptionLabel 300,44,60,10 OFF:", "offCountLabel 380,44,80,10 0",
                         "muteButton 650,10,50,50 checkable", "powerButton 580,10,50,50 checkable",
                         "dropdownButton 830,10,50,50 checkable", "setupButton 720,10,50,50",
                         "deleteButton 10,10,50,50 checkable"}));
        // The five header buttons are all flat and share a 55 by 54 icon size.
        for (const char* name :
             {"muteButton", "powerButton", "dropdownButton", "setupButton", "deleteButton"}) {
            QVERIFY(headerButton(panel, name)->isFlat());
            QCOMPARE(headerButton(panel, name)->iconSize(), QSize(55, 54));
        }
        // The area is 940 px wide, its content widget 920 px, and it never shows a horizontal
        // scroll bar.
        QCOMPARE(panel.dropdownArea()->width(), 940);
        QCOMPARE(panel.dropdownArea()->widget()->width(), 920);
        QCOMPARE(panel.dropdownArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // The members count keeps its whole text with many units, left of the power button.
    void headerMembersCountFits_data()
    {
        QTest::addColumn<int>("online");
        QTest::addColumn<int>("offline");
        QTest::addColumn<QString>("members");
        // The member total is online plus offline, for example 3 + 10 shows as "13 (10 offline)".
        // The last row reaches a four-digit count to test the label's width.
        QTest::newRow("13, 10 offline") << 3 << 10 << "13 (10 offline)";
        QTest::newRow("224, 181 offline") << 43 << 181 << "224 (181 offline)";
        QTest::newRow("1024, 1023 offline") << 1 << 1023 << "1024 (1023 offline)";
    }
    void headerMembersCountFits()
    {
        QFETCH(int, online);
        QFETCH(int, offline);
        QFETCH(QString, members);
        QList<Device*> devices;
        // MACs include the data tag, so rows never meet each other's units in the shared list.
        for (int i = 0; i < online + offline; ++i)
            devices << addUnit(QStringLiteral("fits-%1-%2").arg(QTest::currentDataTag()).arg(i),
                               i < online ? QStringLiteral("online") : QString());
        auto group = makeGroup("Many", devices);
        GroupWidget panel(group.get(), nullptr);
        // The counts are read only after an explicit refresh of the header.
        panel.stateWidget()->refresh();

        const auto* label = panel.findChild<QLabel*>("membersCountLabel");
        QCOMPARE(label->text(), members);
        // The measured text width in the label's own font must fit the label width. On failure,
        // the message reports both widths.
        QVERIFY2(label->fontMetrics().horizontalAdvance(members) <= label->width(),
                 qPrintable(QStringLiteral("%1 px of text in %2 px")
                                .arg(label->fontMetrics().horizontalAdvance(members))
                                .arg(label->width())));
        // geometry().right() is x + width - 1, so the label must end strictly before the power
        // button begins.
        QVERIFY(label->geometry().right() < headerButton(panel, "powerButton")->geometry().left());
    }

    // Checked, pressed or not, the header's image buttons draw their picture and nothing
    // behind it.
    void headerButtonsDrawOnlyTheirPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("down");
        // Three rows for each of four buttons, twelve in all. setupButton is not in this list.
        for (const char* name : {"muteButton", "powerButton", "deleteButton", "dropdownButton"}) {
            QTest::addRow("%s checked", name) << name << true << false;
            QTest::addRow("%s pressed", name) << name << false << true;
            QTest::addRow("%s released", name) << name << false << false;
        }
    }
    void headerButtonsDrawOnlyTheirPicture()
    {
        QFETCH(QString, name);
        QFETCH(bool, checked);
        QFETCH(bool, down);
        auto group = makeGroup("Looks", {});
        GroupWidget panel(group.get(), nullptr);
        // Each row's checked and down states are passed to the shared painting helper along with
        // the named button.
        QVERIFY(zortest::paintsNothingButItsPicture(headerButton(panel, qPrintable(name)), checked, down));
    }

    void headerCounts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("nameText");
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("muted");
        QTest::addColumn<QString>("off");
        QTest::addColumn<bool>("muteChecked");
        QTest::addColumn<bool>("powerChecked");

        // Columns in order: group name, unit flags, expected name text, members, muted, off, and
        // the two button states. Members shows "(N offline)" only when some unit is offline. Muted
        // counts units with both outputs muted, and off counts powered-off units.
        QTest::newRow("five, two offline")
            << "Stage" << QStringList{"online", "online", "online", "", ""} << "Stage"
            << "5 (2 offline)"
            << "0"
            << "0" << false << false;
        // Every unit is muted here, one of them offline, and the mute button ends checked.
        QTest::newRow("all muted") << "Front" << QStringList{"online muted", "muted"} << "Front"
                                   << "2 (1 offline)"
                                   << "2"
                                   << "0" << true << false;
        QTest::newRow("one output muted is not muted")
            << "Fill" << QStringList{"online muted", "online mute1"} << "Fill"
            << "2"
            << "1"
            << "0" << false << false;
        // Every unit is powered off, so power ends checked while muted stays 0.
        QTest::newRow("all powered off") << "Rear" << QStringList{"online off", "off"} << "Rear"
                                         << "2 (1 offline)"
                                         << "0"
                                         << "2" << false << true;
        QTest::newRow("one of two powered off") << "Delay" << QStringList{"online off", "online"} << "Delay"
                                                << "2"
                                                << "0"
                                                << "1" << false << false;
        // Only the exact, case-sensitive name "All Units" gets the online count appended, shown
        // here as "All Units ( 2 units online)". The next row shows that the lower-case name is
        // left alone.
        QTest::newRow("named exactly All Units")
            << "All Units" << QStringList{"online", "online", ""} << "All Units ( 2 units online)"
            << "3 (1 offline)"
            << "0"
            << "0" << false << false;
        QTest::newRow("named all units in lower case") << "all units" << QStringList{"online"} << "all units"
                                                       << "1"
                                                       << "0"
                                                       << "0" << false << false;
        // The demo unit is muted and off, yet it counts in none of the three numbers.
        QTest::newRow("demo member not shown")
            << "Demo" << QStringList{"online", "online demo muted off"} << "Demo"
            << "1"
            << "0"
            << "0" << false << false;
        // The markup stays as literal text because the name label uses PlainText, checked below.
        QTest::newRow("markup in the name") << "<b>Stage</b>" << QStringList{"online"} << "<b>Stage</b>"
                                            << "1"
                                            << "0"
                                            << "0" << false << false;
        // Nothing shown: the buttons keep what they showed (both checked here).
        QTest::newRow("no units") << "Empty" << QStringList{} << "Empty"
                                  << "0"
                                  << "0"
                                  << "0" << true << true;
    }
    void headerCounts()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, units);
        QFETCH(QString, nameText);
        QFETCH(QString, members);
        QFETCH(QString, muted);
        QFETCH(QString, off);
        QFETCH(bool, muteChecked);
        QFETCH(bool, powerChecked);

        QList<Device*> devices;
        for (int i = 0; i < units.size(); ++i)
            devices << addUnit(QStringLiteral("counts-%1-%2").arg(QTest::currentDataTag()).arg(i),
                               units.at(i));
        auto group = makeGroup(name, devices);
        GroupWidget panel(group.get(), nullptr);
        // Both buttons start checked without emitting signals, so each row shows whether refresh
        // unchecks them. With no units they stay checked, as the "no units" row expects.
        setCheckedSilently(headerButton(panel, "muteButton"), true);
        setCheckedSilently(headerButton(panel, "powerButton"), true);
        panel.stateWidget()->refresh();

        QCOMPARE(labelText(panel, "nameLabel"), nameText);
        QCOMPARE(panel.findChild<QLabel*>("nameLabel")->textFormat(), Qt::PlainText);
        QCOMPARE(labelText(panel, "captionLabel"), QStringLiteral("GROUP NAME"));
        QCOMPARE(labelText(panel, "membersCountLabel"), members);
        QCOMPARE(labelText(panel, "mutedCountLabel"), muted);
        QCOMPARE(labelText(panel, "offCountLabel"), off);
        QCOMPARE(headerButton(panel, "muteButton")->isChecked(), muteChecked);
        QCOMPARE(headerButton(panel, "powerButton")->isChecked(), powerChecked);
    }

    void tileArea_data()
    {
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<int>("areaHeight");
        QTest::addColumn<QStringList>("cells");

        // One tile row gives an area height of 98 and two rows give 184. With 12 px margins and
        // spacing, both fit a row height of 74: 12+74+12 = 98 and 12+74+12+74+12 = 184. Tiles fill
        // two columns, row by row.
        QTest::newRow("no units") << QStringList{} << 0 << QStringList{};
        QTest::newRow("one unit") << QStringList{""} << 98 << QStringList{"0,0"};
        QTest::newRow("three units") << QStringList{"", "online", ""} << 184
                                     << QStringList{"0,0", "0,1", "1,0"};
        QTest::newRow("four units") << QStringList{"", "", "", ""} << 184
                                    << QStringList{"0,0", "0,1", "1,0", "1,1"};
        // The demo unit gets no tile, so the two remaining units share the first row.
        QTest::newRow("demo member left out")
            << QStringList{"", "demo", "online"} << 98 << QStringList{"0,0", "0,1"};
    }
    void tileArea()
    {
        QFETCH(QStringList, units);
        QFETCH(int, areaHeight);
        QFETCH(QStringList, cells);

        QList<Device*> devices;
        QStringList shownMacs;
        for (int i = 0; i < units.size(); ++i) {
            Device* device =
                addUnit(QStringLiteral("tiles-%1-%2").arg(QTest::currentDataTag()).arg(i), units.at(i));
            devices << device;
            // The expected tile order is the member order with demo units skipped.
            if (!device->info().isDemo)
                shownMacs << device->info().mac;
        }
        auto group = makeGroup("Tiles", devices);
        GroupWidget panel(group.get(), nullptr);
        // A new panel starts collapsed, at the header's 70 px height alone.
        QVERIFY(!panel.isExpanded());
        QCOMPARE(panel.height(), 70);

        panel.expand();
        QVERIFY(panel.isExpanded());
        QVERIFY(headerButton(panel, "dropdownButton")->isChecked());
        DropdownArea* area = panel.dropdownArea();
        QCOMPARE(area->height(), areaHeight);
        QCOMPARE(panel.height(), 70 + areaHeight);
        QCOMPARE(tileMacs(area), shownMacs);

        auto* grid = qobject_cast<QGridLayout*>(area->widget()->layout());
        QVERIFY(grid);
        QCOMPARE(grid->spacing(), 12);
        QCOMPARE(grid->contentsMargins(), QMargins(24, 12, 12, 12));
        QStringList actualCells;
        for (DeviceWidget* tile : area->tiles()) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            // getItemPosition reports each tile's cell, and the cells are listed in tiles() order
            // as "row,column".
            grid->getItemPosition(grid->indexOf(tile), &row, &column, &rowSpan, &columnSpan);
            actualCells << QStringLiteral("%1,%2").arg(row).arg(column);
        }
        QCOMPARE(actualCells, cells);

        // The first tile starts at the grid's left margin, also when it stands alone.
        if (!area->tiles().isEmpty()) {
            // activate makes the layout place its items now rather than later, so x() reflects the
            // layout even though the panel was never shown.
            area->widget()->layout()->activate();
            QCOMPARE(area->tiles().first()->x(), 24);
        }

        // Tiles come refreshed.
        for (DeviceWidget* tile : area->tiles())
            QCOMPARE(child<QLineEdit>(tile, "nameEdit")->text(), tile->device()->info().name);

        // Collapsing unchecks the drop-down button and brings the height back to 70.
        panel.collapse();
        QVERIFY(!panel.isExpanded());
        QVERIFY(!headerButton(panel, "dropdownButton")->isChecked());
        QCOMPARE(panel.height(), 70);
    }

    // The drop-down button opens and closes the panel.
    void dropdownButton()
    {
        // Three units take two tile rows, so the expanded height becomes 70 + 184.
        auto group = makeGroup("Drop", {addUnit("drop-0"), addUnit("drop-1"), addUnit("drop-2")});
        GroupWidget panel(group.get(), nullptr);
        // The panel is shown and exposed so the clicks reach a visible button and the area's
        // isVisible reflects the panel's state.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QPushButton* button = headerButton(panel, "dropdownButton");

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(panel.isExpanded());
        QVERIFY(panel.stateWidget()->isExpanded());
        QVERIFY(panel.dropdownArea()->isVisible());
        QCOMPARE(panel.height(), 70 + 184);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!panel.isExpanded());
        QVERIFY(!panel.dropdownArea()->isVisible());
        QCOMPARE(panel.height(), 70);
    }

    // Status and level changes reach the header and the unit's tile; other units are ignored.
    void unitUpdates()
    {
        // stranger is online but not a member. It is used below to show that updates for
        // non-members change nothing.
        Device* first = addUnit("updates-0", "online");
        Device* second = addUnit("updates-1", "online");
        Device* stranger = addUnit("updates-2", "online");
        auto group = makeGroup("Updates", {first, second});
        GroupWidget panel(group.get(), nullptr);
        panel.expand();
        const QList<DeviceWidget*> tiles = panel.dropdownArea()->tiles();
        QCOMPARE(tiles.size(), 2);

        // The status is changed in place and then passed on. QTRY waits because the header recount
        // happens only once the event loop runs.
        second->status().online = false;
        panel.updateDevice(second);
        QTRY_COMPARE(labelText(panel, "membersCountLabel"), QStringLiteral("2 (1 offline)"));
        QCOMPARE(child<QLabel>(tiles.at(1), "stateLabel")->text(),
                 QStringLiteral("<font color='red'>OFFLINE</font>"));
        QCOMPARE(child<QLabel>(tiles.at(0), "stateLabel")->text(),
                 QStringLiteral("<font color='cyan'>ONLINE</font>"));

        // Level slots 10 and 11 drive the left and right meters of the unit's tile: -20 shows as a
        // ratio of 0.5 and 0 as 1.0. The other tile's meter stays at 0.
        second->status().levels.levels[10] = -20.0f;
        second->status().levels.levels[11] = 0.0f;
        panel.updateDeviceLevels(second);
        QCOMPARE(child<QAudioLevel>(tiles.at(1), "leftMeter")->levelRatio(), 0.5f);
        QCOMPARE(child<QAudioLevel>(tiles.at(1), "rightMeter")->levelRatio(), 1.0f);
        QCOMPARE(child<QAudioLevel>(tiles.at(0), "leftMeter")->levelRatio(), 0.0f);

        // Updates for a non-member leave the tile list exactly as it was, with the same widget
        // pointers.
        panel.updateDevice(stranger);
        panel.updateDeviceLevels(stranger);
        QCOMPARE(panel.dropdownArea()->tiles(), tiles);
    }

    // A burst of status changes, one update each as the main window passes them on: the
    // header recounts once the event loop turns, and then shows the units' final state.
    void headerAfterBurst_data()
    {
        // Each change is "<index> <flag> <on/off>". The flag is online, muted (both outputs) or
        // anything else for power-off, applied in list order.
        QTest::addColumn<QStringList>("changes"); // "<unit> <flag> <on/off>", in order
        QTest::addColumn<QString>("nameText");
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("muted");
        QTest::addColumn<QString>("off");
        QTest::addColumn<bool>("muteChecked");
        QTest::addColumn<bool>("powerChecked");

        QStringList allUp;
        QStringList allMuted;
        QStringList allOff;
        for (int i = 0; i < 6; ++i) {
            allUp << QStringLiteral("%1 online on").arg(i);
            allMuted << QStringLiteral("%1 muted on").arg(i);
            allOff << QStringLiteral("%1 off on").arg(i);
        }
        // The group is named "All Units", so the name label carries the online count, here 6.
        QTest::newRow("all come online") << allUp << "All Units ( 6 units online)"
                                         << "6"
                                         << "0"
                                         << "0" << false << false;
        QTest::newRow("online, then two drop")
            << allUp + QStringList{"1 online off", "4 online off"} << "All Units ( 4 units online)"
            << "6 (2 offline)"
            << "0"
            << "0" << false << false;
        QTest::newRow("all muted, one unmuted again")
            << allUp + allMuted + QStringList{"3 muted off"} << "All Units ( 6 units online)"
            << "6"
            << "5"
            << "0" << false << false;
        QTest::newRow("all muted") << allUp + allMuted << "All Units ( 6 units online)"
                                   << "6"
                                   << "6"
                                   << "0" << true << false;
        // Only isPowerOff is set and online stays false, so all six count as offline and as off,
        // and power ends checked.
        QTest::newRow("all powered off") << allOff << "All Units ( 0 units online)"
                                         << "6 (6 offline)"
                                         << "0"
                                         << "6" << false << true;
        // Unit 2 goes down, up and down again. Only its final state counts, leaving 5 online.
        QTest::newRow("flapping unit ends offline")
            << allUp + QStringList{"2 online off", "2 online on", "2 online off"}
            << "All Units ( 5 units online)"
            << "6 (1 offline)"
            << "0"
            << "0" << false << false;
    }
    void headerAfterBurst()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, nameText);
        QFETCH(QString, members);
        QFETCH(QString, muted);
        QFETCH(QString, off);
        QFETCH(bool, muteChecked);
        QFETCH(bool, powerChecked);

        QList<Device*> devices;
        for (int i = 0; i < 6; ++i)
            devices << addUnit(QStringLiteral("burst-%1-%2").arg(QTest::currentDataTag()).arg(i));
        auto group = makeGroup(QStringLiteral("All Units"), devices);
        GroupWidget panel(group.get(), nullptr);
        panel.expand();
        const QString before = labelText(panel, "membersCountLabel");
        QCOMPARE(before, QStringLiteral("6 (6 offline)"));

        // Each change writes the unit's status directly, then makes exactly one updateDevice call.
        for (const QString& change : qAsConst(changes)) {
            const QStringList parts = change.split(QLatin1Char(' '));
            Device* device = devices.at(parts.at(0).toInt());
            const bool on = parts.at(2) == QLatin1String("on");
            DeviceStatus& status = device->status();
            if (parts.at(1) == QLatin1String("online"))
                status.online = on;
            else if (parts.at(1) == QLatin1String("muted"))
                status.output1Mute = status.output2Mute = on;
            else
                status.isPowerOff = on;
            panel.updateDevice(device);
        }
        // Nothing recounted yet: the whole burst costs one walk over the units.
        QCOMPARE(labelText(panel, "membersCountLabel"), before);

        // The lambda takes a fresh snapshot of the four labels and two button states. QTRY_COMPARE
        // calls it repeatedly, letting the event loop run, until it matches or times out.
        const auto header = [&panel] {
            return QStringList{labelText(panel, "nameLabel"),
                               labelText(panel, "membersCountLabel"),
                               labelText(panel, "mutedCountLabel"),
                               labelText(panel, "offCountLabel"),
                               headerButton(panel, "muteButton")->isChecked() ? "mute checked" : "mute",
                               headerButton(panel, "powerButton")->isChecked() ? "power checked" : "power"};
        };
        QTRY_COMPARE(header(),
                     (QStringList{nameText, members, muted, off, muteChecked ? "mute checked" : "mute",
                                  powerChecked ? "power checked" : "power"}));
    }

    // Mute-all: both keys to each unit of the group, to that unit only.
    void muteAll()
    {
        // Three linked units plus one unconnected unit. The third linked unit stays out of the
        // group.
        LinkedUnits linked;
        QVERIFY(linked.start("mute", 3));
        Device* offline = addUnit("mute-offline");
        auto group = makeGroup("Mute", {linked.devices.at(0), offline, linked.devices.at(1)});
        GroupWidget panel(group.get(), nullptr);
        // The watched units include the non-member, so the list also shows that it emits nothing.
        Announcements announced({linked.devices.at(0), offline, linked.devices.at(1), linked.devices.at(2)});

        // One click mutes both outputs of each of the three members, the offline one included. It
        // emits one status signal per member and sends two frames to each of the two linked
        // members. The offline member has no simulator, so it changes state without receiving any
        // frames.
        QTest::mouseClick(headerButton(panel, "muteButton"), Qt::LeftButton);
        for (Device* device : {linked.devices.at(0), offline, linked.devices.at(1)}) {
            QVERIFY(device->status().output1Mute);
            QVERIFY(device->status().output2Mute);
        }
        QVERIFY(!linked.devices.at(2)->status().output1Mute);
        QCOMPARE(announced.list, QStringList({"status", "status", "status"}));
        const QStringList muted{setFrame("0d000001", true), setFrame("0d010001", true)};
        QCOMPARE(linked.received({2, 2, 0}), (QList<QStringList>{muted, muted, {}}));

        // Frames are cleared first, so the next comparison sees only the unmute frames.
        linked.clear();
        QTest::mouseClick(headerButton(panel, "muteButton"), Qt::LeftButton);
        QVERIFY(!offline->status().output1Mute);
        const QStringList unmuted{setFrame("0d000001", false), setFrame("0d010001", false)};
        QCOMPARE(linked.received({2, 2, 0}), (QList<QStringList>{unmuted, unmuted, {}}));
    }

    void powerAll_data()
    {
        // units: linked units in the group. unitsOff: their starting state. startChecked: the
        // power button's preset. answer: the dialog reply. sent: -1 for nothing, 0 for the
        // power-on frame, 1 for the power-off frame. endChecked: the button's final state.
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("unitsOff");
        QTest::addColumn<bool>("startChecked");
        QTest::addColumn<QString>("answer"); // empty: no question expected
        QTest::addColumn<int>("sent");       // -1: nothing
        QTest::addColumn<bool>("endChecked");

        QTest::newRow("off, confirmed") << 2 << false << false << "Ok" << 1 << true;
        QTest::newRow("off, cancelled") << 2 << false << false << "Cancel" << -1 << false;
        QTest::newRow("off, dialog closed") << 2 << false << false << "Close" << -1 << false;
        // When the dialog is cancelled or closed, the button ends checked exactly when every
        // member is already off. An empty group counts as all off.
        QTest::newRow("off, cancelled, units already off") << 2 << true << false << "Cancel" << -1 << true;
        QTest::newRow("on, no question") << 2 << true << true << "" << 0 << false;
        QTest::newRow("empty group, cancelled") << 0 << false << false << "Cancel" << -1 << true;
    }
    void powerAll()
    {
        QFETCH(int, units);
        QFETCH(bool, unitsOff);
        QFETCH(bool, startChecked);
        QFETCH(QString, answer);
        QFETCH(int, sent);
        QFETCH(bool, endChecked);

        LinkedUnits linked;
        QVERIFY(linked.start(QStringLiteral("power-%1").arg(QTest::currentDataTag()), units));
        // Levels start at -10, so the checks below can tell whether powering off forced them to
        // -80.
        for (Device* device : qAsConst(linked.devices)) {
            device->status().isPowerOff = unitsOff;
            for (float& level : device->status().levels.levels)
                level = -10.0f;
        }
        auto group = makeGroup("Power", linked.devices);
        GroupWidget panel(group.get(), nullptr);
        QPushButton* power = headerButton(panel, "powerButton");
        // From unchecked, a click asks before powering off. From checked, a click powers on with
        // no question.
        setCheckedSilently(power, startChecked);
        Announcements announced(linked.devices);

        bool asked = false;
        // The callback records that the dialog appeared and closes it with the row's answer. It
        // falls back to Cancel when no question is expected, so a dialog that appears anyway still
        // gets closed and the asked flag catches it.
        QPointer<QObject> watcher = zortest::whenModalShown("PowerOffDialog", [&](QDialog& d) {
            asked = true;
            zortest::closingAction(answer.isEmpty() ? QStringLiteral("Cancel") : answer)(d);
        });
        QTest::mouseClick(power, Qt::LeftButton);
        // The watcher is deleted right after the click, before anything else runs.
        delete watcher;

        QCOMPARE(asked, !answer.isEmpty());
        QCOMPARE(power->isChecked(), endChecked);
        // Each unit is waited on for one frame unless nothing should be sent.
        const QList<QStringList> frames = linked.received(sent < 0 ? 0 : 1);
        for (int i = 0; i < units; ++i) {
            const Device* device = linked.devices.at(i);
            // Every linked unit gets the same single frame, whose on word is set only when
            // powering off.
            QCOMPARE(frames.at(i), sent < 0 ? QStringList() : QStringList{setFrame("13000002", sent == 1)});
            // Without a frame the unit's power state stays as it started. Otherwise it follows the
            // command sent.
            QCOMPARE(device->status().isPowerOff, sent < 0 ? unitsOff : sent == 1);
            for (float level : device->status().levels.levels)
                QCOMPARE(level, sent == 1 ? -80.0f : -10.0f);
        }
        // Each of the two units announces a status change followed by a levels change, and the
        // units come one after the other.
        QCOMPARE(announced.list,
                 sent < 0 ? QStringList() : QStringList({"status", "levels", "status", "levels"}));
    }

    void configure_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Ok") << "Ok";
        QTest::newRow("Cancel") << "Cancel";
    }
    // The setup button edits the group: accepted, the panel shows the new record at once
    // and the group file is written; cancelled, nothing changes.
    void configure()
    {
        QFETCH(QString, answer);
        // Only "Ok" counts as accepted. Cancel closes the dialog without applying it.
        const bool accepted = answer == QLatin1String("Ok");
        // The file name includes the answer, so the Ok and Cancel rows write to different paths.
        const QString path = QDir::current().filePath(QStringLiteral("%1-groups.config").arg(answer));

        // The added unit ensures "add all units" has at least one unit to pick. Units left by
        // earlier tests are picked too.
        addUnit(QStringLiteral("configure-%1").arg(answer), "online");
        GroupManager manager;
        manager.setGroupFilePath(path);
        // Two groups are created, so the edited group is the second record in the file, which is
        // the one checked at index 1.
        Group* other = manager.createGroup("Other");
        Group* group = manager.createGroup("Stage");
        QVERIFY(other && group);
        GroupWidget panel(group, &manager);
        panel.expand();
        QSignalSpy configured(panel.stateWidget(), SIGNAL(groupConfigured()));

        // The members-dialog watcher is registered inside the outer callback, before the click
        // that opens that dialog. Members are chosen first, then the name is changed, then the
        // outer dialog is closed with the row's answer.
        zortest::whenModalShown("ConfigureGroupDialog", [answer](QDialog& d) {
            zortest::whenModalShown("SelectGroupMembersDialog", [](QDialog& members) {
                QTest::mouseClick(child<QPushButton>(&members, "addAllUnitsButton"), Qt::LeftButton);
                zortest::clickStandardButton(members, QDialogButtonBox::Ok);
            });
            QTest::mouseClick(child<QPushButton>(&d, "selectMembersButton"), Qt::LeftButton);
            child<QLineEdit>(&d, "nameLineEdit")->setText("Balcony");
            zortest::closingAction(answer)(d);
        });
        // The dialogs run during this click, so by the time it returns, both callbacks have
        // finished.
        QTest::mouseClick(headerButton(panel, "setupButton"), Qt::LeftButton);

        QStringList allUnits;
        // The MACs of realDeviceInfos, in list order, are what an accepted group must hold and
        // show as tiles.
        for (const DeviceInfo& info : DeviceManager::instance()->realDeviceInfos())
            allUnits << info.mac;
        QVERIFY(!allUnits.isEmpty());
        QCOMPARE(configured.count(), accepted ? 1 : 0);
        QCOMPARE(group->data().name, accepted ? QStringLiteral("Balcony") : QStringLiteral("Stage"));
        QCOMPARE(group->data().deviceInfos.size(), accepted ? allUnits.size() : 0);
        QCOMPARE(labelText(panel, "nameLabel"), group->data().name);
        QCOMPARE(tileMacs(panel.dropdownArea()), accepted ? allUnits : QStringList());
        // The group file appears only when the edit is accepted.
        QCOMPARE(QFile::exists(path), accepted);
        if (accepted) {
            // A separate manager reads the file back, showing that the saved record holds the new
            // name and every chosen unit.
            GroupManager reader;
            reader.setGroupFilePath(path);
            const QVector<Group*> groups = reader.loadGroupFile();
            QCOMPARE(groups.size(), 2);
            QCOMPARE(groups.at(1)->data().name, QStringLiteral("Balcony"));
            QCOMPARE(groups.at(1)->data().deviceInfos.size(), allUnits.size());
        }
    }

    // A click on the delete button emits deleteGroup exactly once. Only the signal is checked.
    void deleteButton()
    {
        auto group = makeGroup("Delete", {});
        GroupWidget panel(group.get(), nullptr);
        QSignalSpy deleteGroup(&panel, &GroupWidget::deleteGroup);
        QTest::mouseClick(headerButton(panel, "deleteButton"), Qt::LeftButton);
        QCOMPARE(deleteGroup.count(), 1);
    }
};

// The test class is declared in this .cpp file, so its moc output is included at the end to supply
// the Q_OBJECT code.
ZOR_TEST_MAIN(TestGroupWidgets)
#include "tst_groupwidgets.moc"
