/*
 * Tests the tile that shows one Device: its fixed layout and stacking, which child takes a click,
 * and what refresh() shows for each status. It also checks that a refresh with nothing changed
 * paints nothing, how levels map onto the two meters, and which frames mute, renaming and the
 * click area send. Tests that look at the wire use LinkedUnit, which connects a Device to a
 * SimulatedUnit on loopback and drops the connection traffic first. Frames are compared as spaced
 * hex strings. cleanup() clears the static mixer opener so that no test inherits another's.
 */
#include "SimulatedUnit.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "mainwindow/widgets/DeviceWidget.h"
#include "mainwindow/widgets/QAudioLevel.h"
#include "store/ImageResources.h"
#include "units/Device.h"
#include "units/NetworkController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using zortest::hexBytes;
using zortest::SimulatedUnit;

namespace {

// Tiles that never connect use the default port. LinkedUnit passes the port its simulated unit
// listens on. The address is the simulated unit's, which looks() expects to read as 127.0.0.1.
DeviceInfo unitInfo(quint16 port = DeviceInfo::DefaultPort)
{
    DeviceInfo info;
    info.mac = QStringLiteral("02:00:00:00:00:21");
    info.name = QStringLiteral("Amp 1");
    info.ip = SimulatedUnit::address();
    info.port = port;
    return info;
}

// Finds a tile child by object name. A missing child ends the whole run through qFatal instead of
// failing later on a null pointer.
template <typename W>
W* child(const QWidget& tile, const char* name)
{
    auto* widget = tile.findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("tile child %s missing", name);
    return widget;
}

// Both sides of an image comparison go through this, so they have the same format and QImage
// equality compares their pixels.
QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A picture as a button shows it: through a pixmap, whose premultiplied pixels round
// half-transparent edges.
QImage shownPicture(const QString& path)
{
    return argb(QPixmap::fromImage(QImage(path)).toImage());
}

// The picture a non-checkable image button shows.
QImage shownIcon(const QPushButton* button)
{
    return argb(button->icon().pixmap(button->iconSize(), QIcon::Normal, QIcon::Off).toImage());
}

// Gives the geometry as "x,y,w,h", the form of the strings looks() compares.
QString rect(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Counts the paint events of a widget and all its children.
class PaintCounter : public QObject
{
public:
    // Only the widget and the children it has at this moment are watched. Children created later
    // are not counted.
    explicit PaintCounter(QWidget& widget)
    {
        widget.installEventFilter(this);
        for (QWidget* child : widget.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    int count = 0;
    // True once a pass of the event loop brings no paint.
    bool settled()
    {
        // One pass of the event loop with no new paint. QTRY_VERIFY repeats this until a pass is
        // quiet.
        const int before = count;
        QCoreApplication::processEvents();
        return count == before;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A unit connected to a simulated unit on loopback, its connection requests consumed.
struct LinkedUnit
{
    // The order matters. The unit must listen before its port can be given to the Device. The test
    // waits for the connection, for the frames it sends, and for the Device to report online.
    bool start()
    {
        if (!unit.listen())
            return false;
        device = std::make_unique<Device>(unitInfo(unit.port()));
        // A long interval keeps heartbeat frames out of the frames the tests compare.
        device->networkController()->setHeartbeatInterval(600000);
        device->connectIfUnconnected();
        if (!unit.waitForConnected() || !unit.waitForFrames(12) ||
            !QTest::qWaitFor([this] { return device->status().online; }, zortest::timeout(5000)))
            return false;
        // Whatever the connection sent is dropped, so framesAfterWait() returns only frames a test
        // caused.
        unit.clearReceived();
        return true;
    }
    // The raw frames the unit received after a short wait.
    QStringList framesAfterWait(int expected)
    {
        // Waits for up to 2000 ms for the expected count, then 100 ms more, so extra frames also
        // show up. With 0 expected it only waits, which lets a test show that nothing was sent.
        if (expected > 0)
            unit.waitForFrames(expected, 2000);
        QTest::qWait(100);
        QStringList raw;
        for (const zortest::SimulatedFrame& frame : unit.frames())
            raw << QString::fromLatin1(frame.raw.toHex(' '));
        return raw;
    }

    // Members are destroyed in reverse order, so the Device goes before the simulated unit it
    // talks to.
    SimulatedUnit unit;
    std::unique_ptr<Device> device;
};

// Both this and framesAfterWait() format through toHex(' '), so expected and received frames
// compare as equal strings.
QString hex(const char* text)
{
    return QString::fromLatin1(hexBytes(text).toHex(' '));
}

} // namespace

class TestDeviceWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initImageResources(); }
    // The opener is static and shared by every tile, so one set by mixerButton() would otherwise
    // stay for later tests.
    void cleanup() { DeviceWidget::setMixerOpener(nullptr); }

    void looks()
    {
        Device device(unitInfo());
        DeviceWidget tile(&device);
        // Minimum, maximum and current size are all 440x74, so a layout cannot stretch or shrink
        // the tile.
        QCOMPARE(tile.size(), QSize(440, 74));
        QCOMPARE(tile.minimumSize(), QSize(440, 74));
        QCOMPARE(tile.maximumSize(), QSize(440, 74));
        QCOMPARE(tile.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(tile.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        QVERIFY(tile.testAttribute(Qt::WA_StaticContents));

        // Creation order is stacking order.
        QStringList children;
        // Children are listed in creation order, which is the order they stack in. clickArea comes
        // after the labels and meters, so it lies above them. nameEdit and mixerButton come after
        // clickArea, so they lie above it, as clickTargets() expects.
        for (QObject* object : tile.children()) {
            if (auto* widget = qobject_cast<QWidget*>(object))
                children << widget->objectName() + QLatin1Char(' ') + rect(widget);
        }
        QCOMPARE(
            children,
            QStringList({"backgroundLabel -5,0,440,75", "muteButton 6,12,50,50", "logoButton 59,37,160,30",
                         "stateLabel 226,12,100,15", "addressLabel 226,32,100,15", "modeLabel 226,52,100,15",
                         "leftMeter 333,17,18,45", "rightMeter 354,17,18,45", "clickArea 56,12,330,50",
                         "nameEdit 61,15,160,20", "mixerButton 378,12,50,50"}));

        // Before the first refresh: the address only, the mixer button off.
        QCOMPARE(child<QLabel>(tile, "addressLabel")->text(), QStringLiteral("127.0.0.1"));
        // Only the address is known before refresh(), taken from the DeviceInfo. State and name
        // stay empty until the first refresh.
        QCOMPARE(child<QLabel>(tile, "stateLabel")->text(), QString());
        QCOMPARE(child<QLineEdit>(tile, "nameEdit")->text(), QString());
        QVERIFY(!child<QPushButton>(tile, "mixerButton")->isEnabled());
        QVERIFY(child<QPushButton>(tile, "muteButton")->isCheckable());
        QVERIFY(!child<QPushButton>(tile, "clickArea")->isCheckable());
        QVERIFY(!child<QPushButton>(tile, "mixerButton")->isCheckable());
        // 15 is the longest name the edit takes; nameEdit() checks that a sixteenth character is
        // refused.
        QCOMPARE(child<QLineEdit>(tile, "nameEdit")->maxLength(), 15);
        QCOMPARE(child<QPushButton>(tile, "muteButton")->iconSize(), QSize(55, 54));
        QCOMPARE(child<QPushButton>(tile, "mixerButton")->iconSize(), QSize(53, 52));
    }

    // The click area takes clicks but shows nothing: the labels and meters stay visible.
    void clickAreaIsInvisible()
    {
        Device device(unitInfo());
        // The unit is online and level 10 feeds the left meter. Both grabs then contain text and a
        // coloured bar that the click area could hide.
        device.status().online = true;
        device.status().levels.levels[10] = -10.0f;
        QWidget panel; // styled like the group panels that hold the tiles
        panel.setStyleSheet(QStringLiteral("background:transparent"));
        auto* tile = new DeviceWidget(&device, &panel);
        tile->refresh();
        tile->updateLevels();
        const QImage withArea = tile->grab().toImage();
        child<QPushButton>(*tile, "clickArea")->hide();
        const QImage withoutArea = tile->grab().toImage();
        // Equal images mean the click area draws no pixel of its own over the transparent panel.
        QCOMPARE(withArea, withoutArea);
    }

    // Which child takes a click at a point of the tile.
    void clickTargets_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("target");
        // The points fall inside the label, meter and logo rectangles listed in looks(). Each of
        // them lies under clickArea, which takes the click. The name edit and both buttons lie
        // above it or outside it, so they keep their own clicks.
        QTest::newRow("state label") << QPoint(276, 19) << "clickArea";
        QTest::newRow("address label") << QPoint(276, 39) << "clickArea";
        QTest::newRow("mode label") << QPoint(276, 59) << "clickArea";
        QTest::newRow("left meter") << QPoint(340, 40) << "clickArea";
        QTest::newRow("right meter") << QPoint(362, 40) << "clickArea";
        QTest::newRow("logo") << QPoint(140, 50) << "clickArea";
        QTest::newRow("name edit") << QPoint(140, 25) << "nameEdit";
        QTest::newRow("mixer button") << QPoint(400, 37) << "mixerButton";
        QTest::newRow("mute button") << QPoint(30, 37) << "muteButton";
    }
    void clickTargets()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, target);
        Device device(unitInfo());
        DeviceWidget tile(&device);
        // childAt() returns the topmost child at the point, so this tests stacking, not just
        // geometry.
        const QWidget* hit = tile.childAt(point);
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), target);
    }

    void refreshRules_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("powerOff");
        QTest::addColumn<bool>("mode");
        QTest::addColumn<bool>("mute1");
        QTest::addColumn<bool>("mute2");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("modeType");
        QTest::addColumn<uint>("lockedRights");
        QTest::addColumn<uint>("userRights");
        QTest::addColumn<uint>("adminRights");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("modeText");
        QTest::addColumn<bool>("muteChecked");
        QTest::addColumn<bool>("mixerEnabled");
        QTest::addColumn<bool>("nameEnabled");

        const QString online = "<font color='cyan'>ONLINE</font>";
        const QString standBy = "<font color='red'>StandBy</font>";
        const QString offline = "<font color='red'>OFFLINE</font>";
        const QString ip = "127.0.0.1";
        const QString noAddress = "<font color='white'>Offline</font>";
        const QString stereo = "<font color='cyan'>STEREO</font>";
        const QString twoWay = "<font color='cyan'>2-WAY</font>";
        // Only bit 5 matters to the name edit. allButName has every other bit set, so a row passes
        // only if the code reads the right word and tests that bit.
        const uint name = 1u << 5;
        const uint allButName = ~name;

        // Rows give the status fields, then what the tile must show. The state is OFFLINE whenever
        // the unit is offline, and StandBy only when it is online and powered off. The address
        // shows only online. The mute button is checked only when both outputs are muted, and the
        // mixer button follows online.
        QTest::newRow("online, powered on") << true << false << true << false << false << false << 0 << 0u
                                            << name << 0u << online << ip << stereo << false << true << true;
        QTest::newRow("online, powered off")
            << true << true << true << false << false << false << 0 << 0u << name << 0u << standBy << ip
            << stereo << false << true << true;
        QTest::newRow("offline") << false << false << true << false << false << false << 0 << 0u << name << 0u
                                 << offline << noAddress << stereo << false << false << true;
        QTest::newRow("offline, powered off")
            << false << true << true << false << false << false << 0 << 0u << name << 0u << offline
            << noAddress << stereo << false << false << true;
        QTest::newRow("2-way") << true << false << false << false << false << false << 0 << 0u << name << 0u
                               << online << ip << twoWay << false << true << true;
        QTest::newRow("output 1 muted only") << true << false << true << true << false << false << 0 << 0u
                                             << name << 0u << online << ip << stereo << false << true << true;
        QTest::newRow("output 2 muted only") << true << false << true << false << true << false << 0 << 0u
                                             << name << 0u << online << ip << stereo << false << true << true;
        QTest::newRow("both muted") << true << false << true << true << true << false << 0 << 0u << name << 0u
                                    << online << ip << stereo << true << true << true;
        // Mode 0 reads userRights. allButName there disables the name edit, although lockedRights
        // and adminRights both hold the name bit.
        QTest::newRow("user mode without the name right")
            << true << false << true << false << false << false << 0 << name << allButName << name << online
            << ip << stereo << false << true << false;
        QTest::newRow("admin mode reads the admin word")
            << true << false << true << false << false << false << 1 << 0u << name << allButName << online
            << ip << stereo << false << true << false;
        QTest::newRow("admin mode with the name right")
            << true << false << true << false << false << false << 1 << 0u << 0u << name << online << ip
            << stereo << false << true << true;
        QTest::newRow("developer mode whatever the words")
            << true << false << true << false << false << false << 2 << 0u << 0u << 0u << online << ip
            << stereo << false << true << true;
        QTest::newRow("unknown mode counts as developer")
            << true << false << true << false << false << false << 7 << 0u << 0u << 0u << online << ip
            << stereo << false << true << true;
        // A locked unit reads lockedRights whatever its mode. Here mode 2 would enable everything,
        // yet allButName in the locked word disables the edit.
        QTest::newRow("locked reads only the locked word")
            << true << false << true << false << false << true << 2 << allButName << name << name << online
            << ip << stereo << false << true << false;
        QTest::newRow("locked with the name right")
            << true << false << true << false << false << true << 0 << name << 0u << 0u << online << ip
            << stereo << false << true << true;
    }
    void refreshRules()
    {
        QFETCH(bool, online);
        QFETCH(bool, powerOff);
        QFETCH(bool, mode);
        QFETCH(bool, mute1);
        QFETCH(bool, mute2);
        QFETCH(bool, locked);
        QFETCH(int, modeType);
        QFETCH(uint, lockedRights);
        QFETCH(uint, userRights);
        QFETCH(uint, adminRights);
        QFETCH(QString, state);
        QFETCH(QString, address);
        QFETCH(QString, modeText);
        QFETCH(bool, muteChecked);
        QFETCH(bool, mixerEnabled);
        QFETCH(bool, nameEnabled);

        Device device(unitInfo());
        device.info().mode = mode;
        DeviceStatus& status = device.status();
        status.online = online;
        status.isPowerOff = powerOff;
        status.output1Mute = mute1;
        status.output2Mute = mute2;
        status.locked = locked;
        status.currentModeType = modeType;
        status.lockedAccessRights = lockedRights;
        status.userAccessRights = userRights;
        status.adminAccessRights = adminRights;

        DeviceWidget tile(&device);
        // The spy starts after the tile is built, so it sees only what refresh() does.
        QSignalSpy statusChanged(&device, &Device::deviceStatusChanged);
        // The opposite state first, so that the refresh has to move the button.
        auto* mute = child<QPushButton>(tile, "muteButton");
        // Blocked signals let the button start in the wrong state without the tile reacting to it
        // as a click.
        mute->blockSignals(true);
        mute->setChecked(!muteChecked);
        mute->blockSignals(false);
        tile.refresh();

        QCOMPARE(child<QLineEdit>(tile, "nameEdit")->text(), QStringLiteral("Amp 1"));
        QCOMPARE(child<QLabel>(tile, "stateLabel")->text(), state);
        QCOMPARE(child<QLabel>(tile, "addressLabel")->text(), address);
        QCOMPARE(child<QLabel>(tile, "modeLabel")->text(), modeText);
        QCOMPARE(child<QPushButton>(tile, "muteButton")->isChecked(), muteChecked);
        // Moving the mute button during refresh() must not write back to the unit. No status
        // signal is sent and both mute flags keep the values the row set.
        QCOMPARE(statusChanged.count(), 0); // the refresh changed nothing of the unit
        QCOMPARE(device.status().output1Mute, mute1);
        QCOMPARE(device.status().output2Mute, mute2);
        auto* mixer = child<QPushButton>(tile, "mixerButton");
        QCOMPARE(mixer->isEnabled(), mixerEnabled);
        // The mixer picture follows online only, even when the button is enabled or disabled for
        // other reasons.
        const QString picture = online ? ":/images/mixerOn.png" : ":/images/mixerOff.png";
        QCOMPARE(shownIcon(mixer), shownPicture(picture));
        QCOMPARE(child<QLineEdit>(tile, "nameEdit")->isEnabled(), nameEnabled);
    }

    // The tile's image buttons draw their picture and nothing behind it, checked or not.
    void buttonsDrawOnlyTheirPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("down");
        // Three buttons times three states give nine rows.
        for (const char* name : {"muteButton", "mixerButton", "logoButton"}) {
            QTest::addRow("%s checked", name) << name << true << false;
            QTest::addRow("%s pressed", name) << name << false << true;
            QTest::addRow("%s released", name) << name << false << false;
        }
    }
    void buttonsDrawOnlyTheirPicture()
    {
        QFETCH(QString, name);
        QFETCH(bool, checked);
        QFETCH(bool, down);
        Device device(unitInfo());
        DeviceWidget tile(&device);
        auto* button = child<QPushButton>(tile, qPrintable(name));
        button->setCheckable(true); // the same look for any button once it is checked
        QVERIFY(zortest::paintsNothingButItsPicture(button, checked, down));
    }

    // An announcement refreshes the tile while the user types a new name: the typing
    // stays, and only finishing it renames the unit.
    void refreshLeavesTheNameBeingTyped_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // after the refresh
        // The refresh overwrites the name only when the edit has no focus and holds no typing.
        // Focus alone keeps "Amp 1", and typing keeps "Stage" even after focus has gone.
        QTest::addRow("typing") << true << "Stage"
                                << "Stage";
        QTest::addRow("focused, nothing typed") << true << ""
                                                << "Amp 1";
        QTest::addRow("typed, focus gone elsewhere") << false << "Stage"
                                                     << "Stage";
        QTest::addRow("not edited") << false << ""
                                    << "Renamed";
    }
    void refreshLeavesTheNameBeingTyped()
    {
        QFETCH(bool, focused);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Device device(unitInfo());
        DeviceWidget tile(&device);
        tile.refresh();
        tile.show();
        // Keyboard focus and key clicks need the tile's window to be active, not just exposed.
        QVERIFY(QTest::qWaitForWindowActive(&tile));
        auto* edit = child<QLineEdit>(tile, "nameEdit");
        if (!typed.isEmpty()) {
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        if (focused) {
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
        } else if (edit->hasFocus()) {
            edit->blockSignals(true); // leaving must not finish the edit here
            edit->clearFocus();
            edit->blockSignals(false);
        }
        // The unit's name changes behind the tile, as an announcement would change it, and
        // refresh() then chooses between it and the edit's text.
        device.info().name = QStringLiteral("Renamed");
        tile.refresh();
        QCOMPARE(edit->text(), shown);
    }

    // A tile taken away while its name is being typed (a group panel rebuilt) leaves the
    // unit's name alone: the edit the deletion finishes no longer reaches the tile.
    void deletedTileWhileTypingRenamesNothing()
    {
        Device device(unitInfo());
        device.status().online = true;
        // Counts renames from the moment the tile exists until after it is gone.
        QSignalSpy renamed(&device, &Device::deviceNameChanged);
        {
            DeviceWidget tile(&device);
            tile.refresh();
            tile.show();
            QVERIFY(QTest::qWaitForWindowActive(&tile));
            auto* edit = child<QLineEdit>(tile, "nameEdit");
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("Half"));
        }
        // Leaving the scope destroyed the tile with "Half" still being typed. The unit keeps its
        // name and no rename is signalled.
        QCOMPARE(device.info().name, QStringLiteral("Amp 1"));
        QCOMPARE(renamed.count(), 0);
    }

    // Every announcement refreshes the unit's tiles: when nothing shown has changed, the
    // refresh paints nothing and keeps the pictures it has.
    void unchangedRefreshPaintsNothing_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("powerOff");
        QTest::addColumn<bool>("muted");
        QTest::newRow("offline") << false << false << false;
        QTest::newRow("online") << true << false << false;
        QTest::newRow("standby, muted") << true << true << true;
    }

    void unchangedRefreshPaintsNothing()
    {
        QFETCH(bool, online);
        QFETCH(bool, powerOff);
        QFETCH(bool, muted);
        Device device(unitInfo());
        device.status().online = online;
        device.status().isPowerOff = powerOff;
        device.status().output1Mute = muted;
        device.status().output2Mute = muted;
        DeviceWidget tile(&device);
        tile.refresh();
        // The counter is installed before show(), so the first paints are counted too and can be
        // waited out.
        PaintCounter paints(tile);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto* mixer = child<QPushButton>(tile, "mixerButton");
        // The icon's cache key changes whenever a new icon is set. An unchanged key shows that
        // refresh() did not set the picture again.
        const qint64 icon = mixer->icon().cacheKey();
        // The first paints of the shown tile come first.
        QTRY_VERIFY(paints.settled());
        paints.count = 0;
        tile.refresh();
        tile.refresh();
        // One pass lets any update the two refreshes scheduled arrive as paint events.
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        QCOMPARE(mixer->icon().cacheKey(), icon);

        // What does change is painted.
        device.status().online = !online;
        // Flipping online changes the state label, the address and the mixer picture, so paints
        // must follow and the icon is replaced.
        tile.refresh();
        QTRY_VERIFY(paints.count > 0);
        QVERIFY(mixer->icon().cacheKey() != icon);
    }

    // The mixer button's picture follows the unit both ways.
    void mixerPictureFollowsUnit()
    {
        // The two pictures must differ, or the comparisons below could not tell which one is
        // shown.
        QVERIFY(argb(QImage(":/images/mixerOn.png")) != argb(QImage(":/images/mixerOff.png")));
        Device device(unitInfo());
        DeviceWidget tile(&device);
        auto* mixer = child<QPushButton>(tile, "mixerButton");
        // The button shows the off picture from construction, before any refresh.
        QCOMPARE(shownIcon(mixer), shownPicture(":/images/mixerOff.png"));
        device.status().online = true;
        tile.refresh();
        QCOMPARE(shownIcon(mixer), shownPicture(":/images/mixerOn.png"));
        device.status().online = false;
        tile.refresh();
        QCOMPARE(shownIcon(mixer), shownPicture(":/images/mixerOff.png"));
        QVERIFY(!mixer->isEnabled());
    }

    void meters_data()
    {
        QTest::addColumn<float>("output1");
        QTest::addColumn<float>("output2");
        QTest::addColumn<float>("leftRatio");
        QTest::addColumn<float>("rightRatio");
        QTest::newRow("mid-range") << -20.0f << -30.0f << 0.5f << 0.25f;
        QTest::newRow("at the ends") << -40.0f << 0.0f << 0.0f << 1.0f;
        QTest::newRow("outside the range") << -80.0f << 6.0f << 0.0f << 1.0f;
    }
    void meters()
    {
        QFETCH(float, output1);
        QFETCH(float, output2);
        QFETCH(float, leftRatio);
        QFETCH(float, rightRatio);

        Device device(unitInfo());
        DeviceGainLevels& levels = device.status().levels;
        // With the -40..0 range, -10 gives (−10+40)/40 = 0.75. If a meter read any index but 10 or
        // 11, it would show 0.75 and the row would fail.
        for (int i = 0; i < DeviceGainLevels::LevelCount; ++i)
            levels.levels[i] = -10.0f; // every other value shows as 0.75
        // Index 10 feeds the left meter and 11 the right. A row such as -20 and -30 gives 0.5 and
        // 0.25. Values outside the range stop at 0 and 1.
        levels.levels[10] = output1;
        levels.levels[11] = output2;
        DeviceWidget tile(&device);
        tile.updateLevels();
        QCOMPARE(child<QAudioLevel>(tile, "leftMeter")->levelRatio(), leftRatio);
        QCOMPARE(child<QAudioLevel>(tile, "rightMeter")->levelRatio(), rightRatio);
    }

    // Mute goes to the unit output 1 first; the tile's own refresh sends nothing.
    void muteOnTheWire()
    {
        LinkedUnit linked;
        QVERIFY(linked.start());
        Device* device = linked.device.get();
        DeviceWidget tile(device);
        tile.refresh();
        // The spy starts after the first refresh, so it counts only the clicks' status changes.
        QSignalSpy statusChanged(device, &Device::deviceStatusChanged);
        auto* mute = child<QPushButton>(tile, "muteButton");

        QTest::mouseClick(mute, Qt::LeftButton);
        QVERIFY(device->status().output1Mute);
        QVERIFY(device->status().output2Mute);
        // One click sets both outputs but signals a status change only once. It sends two frames,
        // in the order listed.
        QCOMPARE(statusChanged.count(), 1);
        QCOMPARE(
            linked.framesAfterWait(2),
            QStringList({hex("02aa01aa 10000000 0100 0000 00000000 0d000001 01000000 00000000 23011111"),
                         hex("02aa01aa 10000000 0100 0000 00000000 0d010001 01000000 00000000 23011111")}));

        // Frames are dropped so that the second click's frames are compared alone.
        linked.unit.clearReceived();
        QTest::mouseClick(mute, Qt::LeftButton);
        QVERIFY(!device->status().output1Mute);
        QVERIFY(!device->status().output2Mute);
        QCOMPARE(
            linked.framesAfterWait(2),
            QStringList({hex("02aa01aa 10000000 0100 0000 00000000 0d000001 00000000 00000000 23011111"),
                         hex("02aa01aa 10000000 0100 0000 00000000 0d010001 00000000 00000000 23011111")}));

        // The unit reports both mutes: the refresh checks the button and sends nothing.
        linked.unit.clearReceived();
        statusChanged.clear();
        // The flags are set directly, as a report from the unit would set them, not through the
        // tile.
        device->status().output1Mute = true;
        device->status().output2Mute = true;
        tile.refresh();
        QVERIFY(mute->isChecked());
        QCOMPARE(linked.framesAfterWait(0), QStringList());
        QCOMPARE(statusChanged.count(), 0);
    }

    void nameEdit_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("frames");

        // Typed text uses '\b' for a backspace. Rows where the name ends up unchanged expect no
        // frame.
        QTest::newRow("unchanged") << "Amp 1"
                                   << ""
                                   << "Amp 1" << QStringList();
        QTest::newRow("retyped the same") << "Amp 1"
                                          << "\b1"
                                          << "Amp 1" << QStringList();
        // The edit shows it cut; leaving the edit keeps the whole name.
        QTest::newRow("longer name than the edit holds, untouched") << "Amplifier Rack 12"
                                                                    << ""
                                                                    << "Amplifier Rack 12" << QStringList();
        // Five backspaces delete the five characters of "Amp 1" before the new name is typed.
        QTest::newRow("new name") << "Amp 1"
                                  << "\b\b\b\b\bStage L"
                                  << "Stage L"
                                  << QStringList{
                                         hex("02aa01aa 1c000000 0100 0000 00000000 1b000000"
                                             " 53746167 65204c00 00000000 00000000 00000000 23011111")};
        // Seventeen characters are typed after clearing. The edit keeps the first 15, so "fg" is
        // lost and only the kept name is sent.
        QTest::newRow("sixteenth character refused")
            << "Amp 1"
            << "\b\b\b\b\b0123456789abcdefg"
            << "0123456789abcde"
            << QStringList{hex("02aa01aa 1c000000 0100 0000 00000000 1b000000"
                               " 30313233 34353637 38396162 63646500 00000000 23011111")};
        // The edit drops '~' and '=' as they are typed, so "ABC" is what is saved and sent.
        QTest::newRow("characters outside the pattern refused")
            << "Amp 1"
            << "\b\b\b\b\bA~B=C"
            << "ABC"
            << QStringList{hex("02aa01aa 1c000000 0100 0000 00000000 1b000000"
                               " 41424300 00000000 00000000 00000000 00000000 23011111")};
    }
    void nameEdit()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QStringList, frames);

        LinkedUnit linked;
        QVERIFY(linked.start());
        Device* device = linked.device.get();
        device->info().name = oldName;
        DeviceWidget tile(device);
        tile.refresh();
        QSignalSpy nameChanged(device, &Device::deviceNameChanged);
        QSignalSpy statusChanged(device, &Device::deviceStatusChanged);

        auto* edit = child<QLineEdit>(tile, "nameEdit");
        // The cursor goes to the end without selecting, so each '\b' deletes the last character.
        edit->end(false);
        for (const QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, c.toLatin1());
        }
        // Return finishes the edit, and only a finished edit that changes the name renames the
        // unit.
        QTest::keyClick(edit, Qt::Key_Return);

        QCOMPARE(device->info().name, name);
        QCOMPARE(linked.framesAfterWait(frames.size()), frames);
        // A rename gives one name signal and one status signal. Rows with no frame expect neither.
        const int changes = frames.isEmpty() ? 0 : 1;
        QCOMPARE(nameChanged.count(), changes);
        QCOMPARE(statusChanged.count(), changes);
    }

    // A label or a meter of the tile sends the click command with 0.
    void clickArea()
    {
        LinkedUnit linked;
        QVERIFY(linked.start());
        DeviceWidget tile(linked.device.get());
        tile.refresh();
        auto* area = child<QPushButton>(tile, "clickArea");
        // mouseClick takes a point in the clicked widget's own coordinates. The address label's
        // point on the tile is mapped into the click area's coordinates.
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, area->mapFrom(&tile, QPoint(276, 39)));
        QCOMPARE(
            linked.framesAfterWait(1),
            QStringList{hex("02aa01aa 10000000 0300 0000 00000000 1100 0000 00000000 11000000 23011111")});
    }

    void mixerButton()
    {
        Device device(unitInfo());
        device.status().online = true;
        DeviceWidget tile(&device);
        tile.refresh();
        auto* mixer = child<QPushButton>(tile, "mixerButton");

        // Nothing wired yet: only a debug line.
        QTest::mouseClick(mixer, Qt::LeftButton);

        QList<Device*> opened;
        // The opener gets the tile's Device. The list collects each call, so the number of clicks
        // that reached it can be counted.
        DeviceWidget::setMixerOpener([&opened](Device* d) { opened << d; });
        QTest::mouseClick(mixer, Qt::LeftButton);
        QCOMPARE(opened, QList<Device*>{&device});

        // An offline unit's button cannot be pressed.
        device.status().online = false;
        tile.refresh();
        // Offline disables the button after refresh(), so this click calls no opener and the count
        // stays at one.
        QTest::mouseClick(mixer, Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
    }
};

ZOR_TEST_MAIN(TestDeviceWidget)
#include "tst_devicewidget.moc"
