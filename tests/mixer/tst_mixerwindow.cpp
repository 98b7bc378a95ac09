/*
 * Qt Test cases that drive the single mixer window against simulated units: its form at start, tab
 * navigation and the RMS pages, shrinking for short screens, showing demo and real units, the
 * preset name list, bursts of incoming frames, group mute propagation and saving groups on close.
 * Every slot works on the same MixerWindow::instance(), so access mode, current page and preset
 * names set in one slot are still there in the next; cleanup only clears the current device. Real
 * units come from ConnectedUnit with setSilent(true), and the test sends their rights word,
 * whole-state records and preset names itself. The window leaves its loading state only after
 * those replies arrive.
 */
#include "ModalDialogDriver.h"
#include "ScenarioFixture.h"
#include "ShownUnit.h"
#include "StallProbe.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "UnitRequests.h"
#include "app/AppContext.h"
#include "groups/model/Group.h"
#include "groups/model/GroupData.h"
#include "groups/model/GroupManager.h"
#include "mixer/MixerWindow.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "protocol/CmdReceiver.h"
#include "protocol/ICmdSender.h"
#include "store/ImageResources.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "store/UidTable.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_MixerWindow.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <memory>

using zortest::ConnectedUnit;
using zortest::hexBytes;
using zortest::SimulatedUnit;

namespace {

// 1000 whole-state records, each with its own unit ID; the last one's is "Burst 1000".
QByteArray wholeStateBurst()
{
    // The record ends with the unit ID text "SCN-0001" and its terminator.
    const QByteArray record = zortest::ScenarioFixture::wholeStateRecord();
    // Dropping the last 9 bytes removes the 8-character ID and its zero. Each frame then carries
    // "Burst n" plus one zero, so frames differ in length: 8 bytes for "Burst 1", 11 for "Burst
    // 1000".
    const QByteArray fixedPart = record.left(record.size() - 9);
    QByteArray burst;
    for (int n = 1; n <= 1000; ++n) {
        // Every frame goes to the same address, so the store's DeviceID after the burst comes from
        // the last frame.
        burst += SimulatedUnit::attributeFrame(Uid(25, 0, 0, 0),
                                               fixedPart + "Burst " + QByteArray::number(n) + '\0');
    }
    // 1000 frames in all, the count the data row expects to see handled.
    return burst;
}

// Eight rounds of a value far out of range (FLT_MAX, or 2139095039 as an integer) for
// every address of the key table, then the unit's name "Flooded".
QByteArray valueFlood(int* frames)
{
    // frames counts only the value frames; the name frame appended at the end is not counted,
    // which is why the data row adds one.
    QByteArray flood;
    *frames = 0;
    for (int round = 0; round < 8; ++round) {
        // Each round walks baseEntries once, so frames ends as 8 times the number of base entries.
        for (const UidTableEntry& entry : UidTable::instance()->baseEntries()) {
            flood += SimulatedUnit::attributeFrame(entry.uid(), hexBytes("ffff7f7f"));
            ++*frames;
        }
    }
    // The explicit size of 8 keeps the terminating zero, which the plain const char* constructor
    // would stop before.
    flood += SimulatedUnit::attributeFrame(Uid(27, 0, 0, 0), QByteArray("Flooded\0", 8));
    return flood;
}

} // namespace

// The mixer window: the form it sets up, showing a unit, the end of a unit's load,
// the preset list, the small-screen rule and its close.
class TestMixerWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any slot. It points the group manager at groups.config in the working
    // directory, the same file closeSavesGroups reads back.
    void initTestCase()
    {
        initImageResources();
        AppContext::instance()->groupManager()->setGroupFilePath(
            QDir::current().absoluteFilePath(QStringLiteral("groups.config")));
    }

    // After each slot the current device is set back to none, so no slot starts with a unit from
    // the one before.
    void cleanup() { setCurrentDevice(nullptr, AppContext::instance()->uiDataController()); }

    // instance() returns the same parentless window on every call, and the generated form's
    // button, menu bar and central widget are the ones installed on it.
    void instanceIsSingle()
    {
        MixerWindow* window = MixerWindow::instance();
        QVERIFY(window);
        QCOMPARE(MixerWindow::instance(), window);
        QCOMPARE(window->parentWidget(), nullptr);
        QVERIFY(window->ui());
        QCOMPARE(window->ui()->globalButton->window(), window);
        QCOMPARE(window->menuBar(), window->ui()->menuBar);
        QCOMPARE(window->centralWidget(), window->ui()->centralWidget);
    }

    // Before any unit is shown, item index is preset number minus one (item 41 reads "42: Empty"),
    // and items carry no icon or data. The validator is parented to its line edit, and tabs 0, 1,
    // 9 and 10 start disabled.
    void formAtStart()
    {
        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        QCOMPARE(ui->presetComboBox->count(), 100);
        QCOMPARE(ui->presetComboBox->itemText(0), QStringLiteral("1: Empty"));
        QCOMPARE(ui->presetComboBox->itemText(41), QStringLiteral("42: Empty"));
        QCOMPARE(ui->presetComboBox->itemText(99), QStringLiteral("100: Empty"));
        QVERIFY(ui->presetComboBox->itemIcon(5).isNull());
        QVERIFY(!ui->presetComboBox->itemData(5).isValid());
        QVERIFY(ui->presetNameLineEdit->validator());
        QCOMPARE(ui->presetNameLineEdit->validator()->parent(), ui->presetNameLineEdit);
        QVERIFY(ui->deviceNameLineEdit->validator());
        QCOMPARE(ui->menuConfigure->menuAction()->menuRole(), QAction::NoRole);
        QVERIFY(ui->tabs->documentMode());
        QVERIFY(!ui->tabs->usesScrollButtons());
        for (int page : {0, 1, 9, 10})
            QVERIFY2(!ui->tabs->isTabEnabled(page), qPrintable(QString::number(page)));
        QCOMPARE(ui->input1RMSLimiterButton->font().family(), QStringLiteral("times"));
        QCOMPARE(ui->output2RMSLimiterButton->font().pointSize(), 8);
    }

    // Each navigation button only changes the page; the RMS buttons open their page first.
    void navigation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::newRow("to input 1") << "toInput1Button" << 3;
        QTest::newRow("to input 2") << "toInput2Button" << 3;
        QTest::newRow("input EQ 1") << "toInputEQ1DelayButton" << 4;
        QTest::newRow("output EQ 1") << "toOutputEQ1DelayButton" << 7;
        QTest::newRow("output EQ 2") << "toOutputEQ2DelayButton" << 8;
        QTest::newRow("mixer 1") << "toInputMixerButton1" << 2;
        QTest::newRow("mixer 2") << "toInputMixerButton2" << 2;
        QTest::newRow("input RMS 1") << "input1RMSLimiterButton" << 9;
        QTest::newRow("input RMS 2") << "input2RMSLimiterButton" << 9;
        QTest::newRow("output RMS 1") << "output1RMSLimiterButton" << 10;
        QTest::newRow("output RMS 2") << "output2RMSLimiterButton" << 10;
    }
    // Page 6 is no row's target, so a button that changed nothing would fail the first compare.
    void navigation()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        MixerWindow* window = MixerWindow::instance();
        QTabWidget* tabs = window->ui()->tabs;
        // The RMS buttons are there in developer mode only.
        window->mixerData()->accessRightsResolver.setMode(DEVELOPER_MODE);
        // The mode only reaches the widgets after refreshModeAndRights, so it must follow setMode
        // before the click.
        window->refreshModeAndRights();
        tabs->setCurrentIndex(6);
        window->findChild<QPushButton*>(button)->click();
        QCOMPARE(tabs->currentIndex(), page);
        QVERIFY(tabs->isTabEnabled(page));
        // A click on the tab bar beside the pages closes the RMS pages and selects
        // nothing itself (Qt leaves a page that gets disabled).
        emit tabs->tabBarClicked(-1);
        // Only pages 0 to 8 are compared; for the RMS rows the page just disabled was the current
        // one.
        if (page <= 8)
            QCOMPARE(tabs->currentIndex(), page);
        QVERIFY(!tabs->isTabEnabled(9));
        QVERIFY(!tabs->isTabEnabled(10));
    }

    // The output RMS button enables page 10 and selects it. A click on RMS tab 9 changes nothing,
    // while a click on an ordinary tab selects that tab and disables page 10 again.
    void tabBarClicks()
    {
        MixerWindow* window = MixerWindow::instance();
        QTabWidget* tabs = window->ui()->tabs;
        window->ui()->output1RMSLimiterButton->click();
        QCOMPARE(tabs->currentIndex(), 10);
        emit tabs->tabBarClicked(9); // the RMS pages ignore clicks
        QCOMPARE(tabs->currentIndex(), 10);
        QVERIFY(tabs->isTabEnabled(10));
        emit tabs->tabBarClicked(3);
        QCOMPARE(tabs->currentIndex(), 3);
        QVERIFY(!tabs->isTabEnabled(10));
    }

    void scaledGeometry_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QRect>("expected");
        // x and width scale by the factor below 0.95, y and height by the one below 0.9: 100 would
        // give 95 and 90, but truncation gives 94 and 89.
        QTest::newRow("100 square") << QRect(100, 100, 100, 100) << QRect(94, 89, 94, 89);
        // 1024 x 0.95 is 972.8 and 775 x 0.9 is 697.5, truncated to 972 and 697. These are the
        // sizes smallScreen and smallScreenForm expect for a 1024 x 775 window.
        QTest::newRow("origin") << QRect(0, 0, 1024, 775) << QRect(0, 0, 972, 697);
        // The float constants lie just below 0.95 and 0.9: whole products truncate down.
        QTest::newRow("whole products") << QRect(20, 10, 40, 30) << QRect(18, 8, 37, 26);
        // One pixel times either factor truncates to 0, so a one-pixel widget shrinks to nothing.
        QTest::newRow("small") << QRect(1, 1, 1, 1) << QRect(0, 0, 0, 0);
    }
    void scaledGeometry()
    {
        QFETCH(QRect, geometry);
        QFETCH(QRect, expected);
        QCOMPARE(MixerWindow::scaledGeometry(geometry), expected);
    }

    // Screens up to 799 pixels high shrink the window and every descendant; higher
    // screens leave them alone.
    void smallScreen_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("768") << 768 << true;
        QTest::newRow("799") << 799 << true;
        QTest::newRow("800") << 800 << false;
        QTest::newRow("1080") << 1080 << false;
    }
    void smallScreen()
    {
        QFETCH(int, screenHeight);
        QFETCH(bool, scaled);
        QWidget window;
        // Same size as the "origin" row. outer's 300 x 200 becomes 284 x 179, because 285 and 180
        // fall just short. inner is scaled in its parent's coordinates, giving the same result as
        // the "100 square" row.
        window.resize(1024, 775);
        auto* outer = new QWidget(&window);
        outer->setGeometry(100, 100, 300, 200);
        auto* inner = new QWidget(outer);
        inner->setGeometry(100, 100, 100, 100);

        // The rows put the limit between 799, which scales, and 800, which does not.
        MixerWindow::scaleForSmallScreen(&window, screenHeight);
        QCOMPARE(window.size(), scaled ? QSize(972, 697) : QSize(1024, 775));
        QCOMPARE(outer->geometry(), scaled ? QRect(94, 89, 284, 179) : QRect(100, 100, 300, 200));
        QCOMPARE(inner->geometry(), scaled ? QRect(94, 89, 94, 89) : QRect(100, 100, 100, 100));
    }

    // The whole form on a small screen: the fixed sizes shrink with the geometry, so the
    // shown window is 972 x 697 and the content fills it without black borders.
    void smallScreenForm()
    {
        // The program's font (pixel size 12) gives the menu bar its 20 pixels.
        const QFont programFont = QApplication::font();
        QFont font = programFont;
        font.setPixelSize(12);
        QApplication::setFont(font);
        // The application font is process-wide, so the guard puts it back even when a QCOMPARE
        // returns early.
        const auto restoreFont = qScopeGuard([&programFont] { QApplication::setFont(programFont); });
        QMainWindow window;
        Ui_MixerWindow ui;
        ui.setupUi(&window);
        // Scaled before show(), so the first shown size is already the shrunk one.
        MixerWindow::scaleForSmallScreen(&window, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The shown size can settle only after the window is exposed, so it is polled rather than
        // read once.
        QTRY_COMPARE(window.size(), QSize(972, 697));
        QCOMPARE(ui.centralWidget->width(), 972);
        // 697 minus the 20-pixel menu bar leaves 677 for the content, which the frames must fill.
        QCOMPARE(ui.containerFrame->geometry(), QRect(0, 0, 972, 677));
        QCOMPARE(ui.topFrame->size(), QSize(972, 677));
        QCOMPARE(ui.headFrame->geometry(), QRect(0, 0, 972, 53));
        // The tab frame starts right under the 53-pixel head frame.
        QCOMPARE(ui.tabFrame->geometry(), QRect(0, 53, 972, 623));
        QCOMPARE(ui.headFrame->maximumSize(), QSize(972, 53));
    }

    // The jumps from the input mixer to the levels page draw nothing over their pictures,
    // checked or not.
    void inputJumpsAreTransparent_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("checked");
        for (const char* name : {"toInput1Button", "toInput2Button"}) {
            QTest::addRow("%s", name) << name << false;
            QTest::addRow("%s checked", name) << name << true;
        }
    }
    void inputJumpsAreTransparent()
    {
        QFETCH(QString, button);
        QFETCH(bool, checked);
        auto* jump = MixerWindow::instance()->findChild<QPushButton*>(button);
        QVERIFY(jump);
        QWidget* picture = jump->parentWidget();
        // Made checkable so the checked rows can be drawn at all. The guard restores checkable on
        // toInput1Button only, and it runs even when the compare fails.
        jump->setCheckable(true);
        jump->setChecked(checked);
        const auto restore = qScopeGuard([jump] {
            jump->setChecked(false);
            jump->setCheckable(jump->objectName() == QLatin1String("toInput1Button"));
            jump->show();
        });
        // The parent is grabbed with the button shown and then hidden; equal images mean the
        // button adds no pixels, checked or not.
        const QImage withButton = picture->grab().toImage();
        jump->hide();
        const QImage without = picture->grab().toImage();
        QCOMPARE(withButton, without);
    }

    // A demo unit: reset to its model's defaults, usable at once, nothing sent.
    void showDemoUnit()
    {
        ConnectedUnit unit(QStringLiteral("DemoTwo"), 2, true);
        QVERIFY(unit.connect()); // connected, so that anything sent would show
        MixerWindow* window = MixerWindow::instance();
        Ui_MixerWindow* ui = window->ui();
        // A stale preset name and temperature are planted first, so the checks below show that
        // showDevice reset them.
        ui->presetComboBox->setItemText(4, QStringLiteral("5: Old"));
        window->mixerData()->mixerTopPanelData.temperature = 55;

        window->showDevice(unit.device);
        QCOMPARE(currentDevice, unit.device);
        QVERIFY(!window->isLoadingDevice());
        QVERIFY(ui->tabs->isEnabled());
        QVERIFY(ui->powerOnButton->isEnabled());
        QCOMPARE(ui->presetComboBox->itemText(4), QStringLiteral("5: Empty"));
        QCOMPARE(window->mixerData()->mixerTopPanelData.temperature, 0);
        QCOMPARE(ui->tempLabel->text(), QStringLiteral("0 %"));
        QCOMPARE(window->windowTitle(), QStringLiteral("DemoTwo (%1)").arg(unit.device->info().mac));
        QCOMPARE(ui->deviceNameLineEdit->text(), QStringLiteral("DemoTwo"));
        QCOMPARE(ui->linkedDevicesComboBox1->currentIndex(), -1);
        // After the flush the simulator must hold exactly one frame, the marker, which proves
        // showDevice sent nothing to the demo unit.
        QVERIFY(unit.flush());
        QCOMPARE(unit.sim.frames().size(), 1); // the flush marker alone
    }

    // Showing a demo unit resets the record and redraws the dynamics pages too: widgets
    // that still showed another unit's compressor and RMS-limiter values show the
    // defaults.
    void demoUnitRedrawsDynamics_data()
    {
        QTest::addColumn<QString>("spinBox");
        QTest::addColumn<QString>("slider"); // none for the RMS release time
        QTest::addColumn<double>("stale");
        QTest::addColumn<double>("shown");
        QTest::addColumn<int>("position");
        QTest::newRow("input 1 threshold") << "input1TresholdSpinBox"
                                           << "input1TresholdSlider" << -10.0 << 24.0 << 2400;
        QTest::newRow("input 2 attack") << "input2AttackSpinBox"
                                        << "input2AttackSlider" << 300.0 << 50.0 << 169897;
        QTest::newRow("output 1 ratio") << "output1RatioSpinBox"
                                        << "output1RatioSlider" << 3.0 << 20.0 << 200;
        QTest::newRow("output 2 gain") << "output2GainSpinBox"
                                       << "output2GainSlider" << 6.5 << 0.0 << 0;
        QTest::newRow("RMS limiter 1 level") << "RMSLimiter1dBuSpinBox"
                                             << "RMSLimiter1dBuSlider" << -3.0 << 24.0 << 2400;
        QTest::newRow("RMS limiter 2 release") << "RMSLimiter2ReleaseSpinBox"
                                               << "" << 90.0 << 50.0 << 0;
    }
    void demoUnitRedrawsDynamics()
    {
        QFETCH(QString, spinBox);
        QFETCH(QString, slider);
        QFETCH(double, stale);
        QFETCH(double, shown);
        QFETCH(int, position);
        MixerWindow* window = MixerWindow::instance();
        auto* box = window->findChild<QAbstractSpinBox*>(spinBox);
        QVERIFY(box);
        // The RMS release row names no slider, so bar stays null and the slider checks are
        // skipped.
        auto* bar = slider.isEmpty() ? nullptr : window->findChild<QSlider*>(slider);
        QVERIFY(slider.isEmpty() || bar);
        {
            // The blocker keeps the stale value from reaching the window's slots, so it sits in
            // the widget alone until showDevice redraws it.
            const QSignalBlocker boxBlocker(box);
            box->setProperty("value", stale);
        }
        if (bar) {
            const QSignalBlocker barBlocker(bar);
            bar->setValue(bar->minimum() + 1);
        }

        ConnectedUnit unit(QStringLiteral("DemoOne"), 1, true);
        window->showDevice(unit.device);
        QCOMPARE(box->property("value").toDouble(), shown);
        if (bar)
            QCOMPARE(bar->value(), position);
    }

    // A real unit: asked for its state and names, disabled until the 100th name, then
    // back on the saved page, or on page 2 when the unit's data disabled that page.
    void showRealUnit_data()
    {
        QTest::addColumn<int>("savedPage");
        QTest::addColumn<QByteArray>("presetUserRights");
        QTest::addColumn<int>("finalPage");
        QTest::newRow("levels page kept") << 3 << QByteArray("03000000") << 3;
        QTest::newRow("input EQ page kept") << 4 << QByteArray("03000000") << 4;
        QTest::newRow("input EQ page lost") << 4 << QByteArray("02000000") << 2;
    }
    void showRealUnit()
    {
        QFETCH(int, savedPage);
        QFETCH(QByteArray, presetUserRights);
        QFETCH(int, finalPage);
        ConnectedUnit unit(QStringLiteral("Stage Left"), 1);
        QVERIFY(unit.connect());
        // With the simulator silent, the unit answers nothing by itself; the rights word and names
        // below are the only replies.
        unit.sim.setSilent(true);
        MixerWindow* window = MixerWindow::instance();
        Ui_MixerWindow* ui = window->ui();
        // Rights are set to 3 and refreshed so the saved page can be selected before the unit is
        // shown.
        window->mixerData()->deviceSystemConfigData.presetUserAccessRights = 3;
        window->refreshModeAndRights();
        ui->tabs->setCurrentIndex(savedPage);

        // 20.0 is planted so the limiter default applied by showDevice is observable.
        window->mixerData()->output1Limiter.setDBu(20.0);
        window->showDevice(unit.device);
        QCOMPARE(currentDevice, unit.device);
        // Every unit gets its model's limiter defaults (36.02 dBu for ZOR-ONE).
        QCOMPARE(window->mixerData()->output1Limiter.dBu(), 36.02);
        QCOMPARE(window->mixerData()->output2Limiter.dBu(), 36.02);
        const QList<QByteArray> requests = zortest::connectionRequests();
        // The unit must receive exactly the first two connection requests, in that order, and
        // nothing else.
        QTRY_COMPARE(unit.sim.receivedBytes(), requests.at(0) + requests.at(1));
        QVERIFY(window->isLoadingDevice());
        QVERIFY(!ui->tabs->isEnabled());
        // The casts turn widgets of different types into one initializer list of QWidget pointers.
        for (QWidget* widget :
             {static_cast<QWidget*>(ui->powerOnButton), static_cast<QWidget*>(ui->presetComboBox),
              static_cast<QWidget*>(ui->operatingModeButton3),
              static_cast<QWidget*>(ui->linkedDevicesComboBox2)})
            QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
        QCOMPARE(ui->linkedDevicesComboBox1->currentText(),
                 QStringLiteral("Stage Left (%1)").arg(unit.device->info().mac));

        // The unit's rights word first, then its names.
        unit.sim.sendAttribute(Uid(21, 0, 1, 1), QByteArray::fromHex(presetUserRights));
        QStringList names;
        // Preset 7 is named "Show", so item 6 below must read "7: Show".
        for (int n = 1; n <= 100; ++n)
            names << (n == 7 ? QStringLiteral("Show") : QStringLiteral("Empty"));
        unit.sim.sendControl(18, zortest::presetNamesReply(names));
        QTRY_VERIFY(!window->isLoadingDevice());
        QVERIFY(ui->tabs->isEnabled());
        QVERIFY(ui->powerOnButton->isEnabled());
        QCOMPARE(ui->presetComboBox->itemText(6), QStringLiteral("7: Show"));
        QCOMPARE(ui->tabs->currentIndex(), finalPage);
        QCOMPARE(window->windowTitle(), QStringLiteral("Stage Left (%1)").arg(unit.device->info().mac));

        // The user interface's sender now reaches this unit.
        unit.sim.clearReceived();
        AppContext::instance()->uiCmdSender()->sendClickCommand(false);
        // The bytes sent through the application-wide sender are compared in full, which shows
        // they went to this unit.
        QTRY_COMPARE(unit.sim.receivedBytes(),
                     hexBytes("02aa01aa 10000000 0300 0000 00000000 1100 0000 00000000 11000000 23011111"));
        // Restores the rights value this slot began with, since the unit's rights word may have
        // changed it for later slots.
        window->mixerData()->deviceSystemConfigData.presetUserAccessRights = 3;
    }

    // A reload of the shown unit (a restore ends with one: its whole state, then its
    // names) keeps the page the user is on while that page is still allowed.
    void reloadKeepsThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("presetAdminRights"); // in the reloaded whole state
        QTest::addColumn<int>("finalPage");
        QTest::newRow("levels page") << 3 << QByteArray("03000000") << 3;
        QTest::newRow("output EQ page") << 7 << QByteArray("03000000") << 7;
        QTest::newRow("crossover page") << 6 << QByteArray("03000000") << 6;
        QTest::newRow("input EQ page no longer allowed") << 4 << QByteArray("02000000") << 2;
    }
    void reloadKeepsThePage()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, presetAdminRights);
        QFETCH(int, finalPage);
        ConnectedUnit unit(QStringLiteral("Reloaded"), 1);
        QVERIFY(unit.connect());
        unit.sim.setSilent(true);
        MixerWindow* window = MixerWindow::instance();
        Ui_MixerWindow* ui = window->ui();
        ui->tabs->setCurrentIndex(2);
        window->showDevice(unit.device);
        QByteArray wholeState = zortest::ScenarioFixture::wholeStateRecord();
        unit.sim.sendAttribute(Uid(25, 0, 0, 0), wholeState);
        QStringList names;
        for (int n = 1; n <= 100; ++n)
            names << QStringLiteral("Empty");
        unit.sim.sendControl(18, zortest::presetNamesReply(names));
        // The first load ends on page 2, the page that was current before showDevice.
        QTRY_VERIFY(!window->isLoadingDevice());
        QCOMPARE(ui->tabs->currentIndex(), 2);

        ui->tabs->setCurrentIndex(page);
        QCOMPARE(ui->tabs->currentIndex(), page);
        // The row's rights value replaces four bytes of the record before it is sent again as the
        // reload.
        wholeState.replace(20 + 40, 4, QByteArray::fromHex(presetAdminRights));
        unit.sim.sendAttribute(Uid(25, 0, 0, 0), wholeState);
        names[6] = QStringLiteral("Restored");
        unit.sim.sendControl(18, zortest::presetNamesReply(names));
        // Waiting for the new name of preset 7 makes sure the whole reload was handled before the
        // page is checked.
        QTRY_COMPARE(ui->presetComboBox->itemText(6), QStringLiteral("7: Restored"));
        QCOMPARE(ui->tabs->currentIndex(), finalPage);
        QVERIFY(ui->tabs->isEnabled());
    }

    // A unit that drops off while the window waits for its names does not leave the
    // window disabled: the window says so and leaves the wait.
    void unitLostWhileLoading()
    {
        ConnectedUnit unit(QStringLiteral("Far Away"), 2);
        QVERIFY(unit.connect());
        unit.sim.setSilent(true);
        MixerWindow* window = MixerWindow::instance();
        window->showDevice(unit.device);
        QVERIFY(window->isLoadingDevice());

        // The connection drops while the window still waits for names. Loading must end, the tabs
        // come back and a message box appears as a child of the window.
        unit.sim.closeConnection();
        QTRY_VERIFY(!window->isLoadingDevice());
        QVERIFY(window->ui()->tabs->isEnabled());
        QMessageBox* box = window->findChild<QMessageBox*>();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Device"));
        QCOMPARE(box->text(), QStringLiteral("The device is OFFLINE"));
        box->accept();
        // The slot waits until no QMessageBox child is left, so later findChild calls do not meet
        // this one.
        QTRY_VERIFY(!window->findChild<QMessageBox*>());
    }

    void presetItemNames_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("item");
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("100") << 100 << 99;
        QTest::newRow("0 ignored") << 0 << -1;
        QTest::newRow("101 ignored") << 101 << -1;
    }
    void presetItemNames()
    {
        QFETCH(int, number);
        QFETCH(int, item);
        MixerWindow* window = MixerWindow::instance();
        QComboBox* list = window->ui()->presetComboBox;
        // All texts are captured first, so the compare shows that exactly one item changed, or
        // none for 0 and 101.
        QStringList before;
        for (int i = 0; i < list->count(); ++i)
            before << list->itemText(i);
        // The spy proves renaming an item never emits currentTextChanged.
        QSignalSpy changed(list, &QComboBox::currentTextChanged);
        window->setPresetItemName(number, QStringLiteral("Gig"));
        QStringList after = before;
        if (item >= 0)
            after[item] = QString::number(number) + QStringLiteral(": Gig");
        QStringList now;
        for (int i = 0; i < list->count(); ++i)
            now << list->itemText(i);
        QCOMPARE(now, after);
        QCOMPARE(changed.count(), 0);
    }

    // Clearing the user presets leaves item 0; clearing the factory presets changes only it.
    void clearPresetNames_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("user presets") << 2 << 100;
        QTest::newRow("factory presets") << 1 << 1;
    }
    void clearPresetNames()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        MixerWindow* window = MixerWindow::instance();
        QComboBox* list = window->ui()->presetComboBox;
        SubjectStore* store = AppContext::instance()->subjectStore();
        // List and store both get "Pn", so every entry shows whether it was cleared or kept.
        for (int n = 1; n <= 100; ++n) {
            window->setPresetItemName(n, QStringLiteral("P%1").arg(n));
            store->setStringValue(QStringLiteral("Preset%1Name").arg(n), QStringLiteral("P%1").arg(n));
        }
        // The range includes both ends: 2 to 100 clears every item but item 0, and 1 to 1 clears
        // item 0 alone.
        window->clearPresetNames(first, last);
        for (int n = 1; n <= 100; ++n) {
            const bool cleared = n >= first && n <= last;
            const QString name = cleared ? QStringLiteral("Empty") : QStringLiteral("P%1").arg(n);
            QCOMPARE(list->itemText(n - 1), QString::number(n) + QStringLiteral(": ") + name);
            QCOMPARE(store->stringValue(QStringLiteral("Preset%1Name").arg(n)), name);
        }
    }

    // A burst from the unit the window shows is taken in slices: the window keeps
    // painting, and every frame is handled, in order.
    void burstKeepsTheWindowPainting_data()
    {
        QTest::addColumn<QByteArray>("burst");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("lastValue");
        QTest::newRow("1000 whole-state records") << wholeStateBurst() << 1000 << "DeviceID"
                                                  << "Burst 1000";
        int floodFrames = 0;
        const QByteArray flood = valueFlood(&floodFrames);
        QTest::newRow("out-of-range values for every address") << flood << floodFrames + 1 << "DeviceName"
                                                               << "Flooded";
    }
    void burstKeepsTheWindowPainting()
    {
        QFETCH(QByteArray, burst);
        QFETCH(int, frames);
        QFETCH(QString, key);
        QFETCH(QString, lastValue);
        ConnectedUnit unit(QStringLiteral("Bursting"), 1);
        QVERIFY(unit.connect());
        unit.sim.setSilent(true);
        MixerWindow* window = MixerWindow::instance();
        window->showDevice(unit.device);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // An empty names reply is sent and loading waited out before counting starts.
        unit.sim.sendControl(18, zortest::presetNamesReply({}));
        QTRY_VERIFY(!window->isLoadingDevice());

        int handled = 0;
        // Connected only after loading, so only frames from the burst are counted.
        connect(unit.device->cmdReceiver(), &CmdReceiver::gotAttributeData, this,
                [&handled]() { ++handled; });
        // The probe is created before the burst is sent, so it covers the whole time the frames
        // are handled.
        zortest::StallProbe probe;
        unit.sim.sendBytes(burst);
        // The wait comes from zortest::timeout rather than a fixed constant.
        QTRY_COMPARE_WITH_TIMEOUT(handled, frames, zortest::timeout(60000));
        QVERIFY(probe.finish());
        QVERIFY2(probe.withinBounds(), qPrintable(probe.summary()));
        // All frames target the same key last, so the store must hold the last frame's value,
        // proving order was kept.
        QCOMPARE(unit.device->subjectStore()->stringValue(key), lastValue);
        // Every page shows what arrived, extreme values too.
        window->mixerData()->accessRightsResolver.setMode(DEVELOPER_MODE);
        window->refreshModeAndRights();
        QTabWidget* tabs = window->ui()->tabs;
        // Developer mode enables every page. Each page is then selected and repainted at once, so
        // each page's drawing runs on the extreme values.
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->repaint();
        }
        // Hidden again so the shared window is not left on screen for later slots.
        window->hide();
    }

    // A factory file renamed the unit: title, name field and the unit's status signal.
    void deviceRenamed()
    {
        ConnectedUnit unit(QStringLiteral("Old Name"), 1, true);
        MixerWindow* window = MixerWindow::instance();
        window->showDevice(unit.device);
        // Assigning through info() changes the unit's own name, as the title check below shows.
        unit.device->info().name = QStringLiteral("New Name");
        QSignalSpy status(unit.device, &Device::deviceStatusChanged);
        // One call must update the title and the name field, and emit deviceStatusChanged exactly
        // once.
        window->onDeviceRenamed();
        QCOMPARE(window->windowTitle(), QStringLiteral("New Name (%1)").arg(unit.device->info().mac));
        QCOMPARE(window->ui()->deviceNameLineEdit->text(), QStringLiteral("New Name"));
        QCOMPARE(status.count(), 1);
    }

    // Output mutes of a group: only the members whose link takes the key follow.
    void outputMuteToGroup()
    {
        ConnectedUnit shown(QStringLiteral("Shown"), 1, true);
        ConnectedUnit copy(QStringLiteral("Copy"), 1, true);
        ConnectedUnit linked(QStringLiteral("Linked"), 1, true);
        ConnectedUnit unlinked(QStringLiteral("Unlinked"), 1, true);
        GroupManager* groups = AppContext::instance()->groupManager();
        // "Copy All" keeps its default carbonCopy setting, and its member follows both mutes
        // below. The other two groups switch carbonCopy off and link a single key each.
        Group* all = groups->createGroup(QStringLiteral("Copy All"));
        // GroupData is copied out, changed and written back with setData for each group.
        GroupData allData = all->data();
        allData.deviceInfos = {shown.device->info(), copy.device->info()};
        all->setData(allData);
        Group* some = groups->createGroup(QStringLiteral("Mutes Only"));
        GroupData someData = some->data();
        someData.carbonCopy = false;
        someData.m_activeSubjectLinkMap = QStringList{QStringLiteral("Output1Mute")};
        someData.deviceInfos = {shown.device->info(), linked.device->info()};
        some->setData(someData);
        Group* other = groups->createGroup(QStringLiteral("Levels Only"));
        GroupData otherData = other->data();
        otherData.carbonCopy = false;
        otherData.m_activeSubjectLinkMap = QStringList{QStringLiteral("Input1LevelControl")};
        otherData.deviceInfos = {shown.device->info(), unlinked.device->info()};
        other->setData(otherData);

        MixerWindow::instance()->showDevice(shown.device);
        QSignalSpy statusSignals(DeviceManager::instance(), &DeviceManager::deviceStatusChanged);
        // Shown, Copy and Linked mute and Unlinked does not, so three units changed and three
        // status signals are expected.
        applyOutput1MuteToGroup(true);
        QVERIFY(shown.device->status().output1Mute);
        QVERIFY(copy.device->status().output1Mute);
        QVERIFY(linked.device->status().output1Mute);
        QVERIFY(!unlinked.device->status().output1Mute);
        QVERIFY(!shown.device->status().output2Mute);
        QCOMPARE(statusSignals.count(), 3);

        // Output2Mute is in no link list, so only the shown unit and the carbon-copy member
        // change.
        applyOutput2MuteToGroup(true);
        QVERIFY(shown.device->status().output2Mute);
        QVERIFY(copy.device->status().output2Mute);
        QVERIFY(!linked.device->status().output2Mute);
        QVERIFY(!unlinked.device->status().output2Mute);

        // The groups are deleted so that closeSavesGroups finds only its own group in the file.
        for (Group* group : {all, some, other})
            groups->deleteGroup(group);
    }

    // Closing the window writes the groups to the group file.
    void closeSavesGroups()
    {
        GroupManager* groups = AppContext::instance()->groupManager();
        QVERIFY(groups->createGroup(QStringLiteral("Front of House")));

        MixerWindow* window = MixerWindow::instance();
        window->show();
        // close() returns true, so the window accepted the close and hid itself.
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());

        // A separate GroupManager reads the file, so the check sees what was written to disk, not
        // the in-memory groups.
        GroupManager reader;
        reader.setGroupFilePath(groups->groupFilePath());
        const QVector<Group*> loaded = reader.loadGroupFile();
        // Exactly one group means no earlier slot left its groups behind.
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first()->data().name, QStringLiteral("Front of House"));
    }
};

// The test class is declared in this .cpp file, so its Q_OBJECT meta code comes from the
// tst_mixerwindow.moc include that follows.
ZOR_TEST_MAIN(TestMixerWindow)
#include "tst_mixerwindow.moc"
