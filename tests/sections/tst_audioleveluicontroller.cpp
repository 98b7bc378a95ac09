/*
 * Checks how AudioLevelUiController turns a unit's reported levels into the mixer window's meters.
 * Each test builds a Meters fixture: the mixer form set up in a plain window, a private
 * DeviceManager holding two demo units, the global currentDevice pointed at the first, and the
 * controller built over the form and that manager. Levels go in through Device::onLevelsReceived.
 * The tests then either call the controller's refreshTick by hand or let its refresh timer run,
 * and read back its smoothed levels and each meter's levelRatio. The tables fix which level each
 * of the 32 meters shows, its range and direction, and the smoothing step per tick.
 */
#include "TestMain.h"
#include "mainwindow/widgets/QAudioLevel.h"
#include "sections/AudioLevelUiController.h"
#include "store/ImageResources.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include "ui_MixerWindow.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QTimer>
#include <memory>

namespace {

// The form, a manager of its own with two demo units (never connected), the first of
// them open in the mixer window, and the controller under test.
struct Meters
{
    Meters()
    {
        initImageResources();
        ui.setupUi(&window);
        shown = addUnit(QStringLiteral("02:00:00:00:19:01"));
        other = addUnit(QStringLiteral("02:00:00:00:19:02"));
        // The controller reads the open unit through this global; openingAnotherUnit repoints it
        // in the middle of a test.
        currentDevice = shown;
        controller = std::make_unique<AudioLevelUiController>(&ui, &manager);
    }
    // Clears the global so it no longer points at a unit of this fixture's manager once the
    // fixture is gone.
    ~Meters() { currentDevice = nullptr; }

    Device* addUnit(const QString& mac)
    {
        DeviceInfo info;
        info.mac = mac;
        info.isDemo = true;
        return manager.addDevice(info);
    }
    // The unit reports its levels: all 16 at the value, or one of them.
    static void report(Device* device, float value, int index = -1)
    {
        // Starts from the unit's current levels, so with an index given the other entries keep
        // their last values; the default index of -1 overwrites every entry.
        DeviceGainLevels levels = device->status().levels;
        for (int i = 0; i < DeviceGainLevels::LevelCount; ++i) {
            if (index < 0 || index == i)
                levels.levels[i] = value;
        }
        // Hands the levels to the unit as a received report, the path whose reports start the
        // controller's timer (see reportsOfOtherUnits).
        device->onLevelsReceived(&levels);
    }
    // Enough ticks for a rising level to settle.
    void settle()
    {
        // Sixty ticks leave 0.25^60 of a rising gap. At a fifth per tick they leave 0.8^60 ≈
        // 1.5e-6 of a falling gap, about 1.2e-4 dB on an 80 dB drop, which is inside the 1e-3
        // tolerances below.
        for (int i = 0; i < 60; ++i)
            controller->refreshTick();
    }

    QMainWindow window;
    Ui_MixerWindow ui;
    DeviceManager manager;
    Device* shown = nullptr;
    Device* other = nullptr;
    // Declared last, so it is destroyed first, before the form and manager it was given pointers
    // to.
    std::unique_ptr<AudioLevelUiController> controller;
};

} // namespace

class TestAudioLevelUiController : public QObject
{
    Q_OBJECT
private slots:
    // Where each meter sits, its range, its direction and the level it shows.
    void meters_data()
    {
        QTest::addColumn<int>("meter");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("level");

        struct Row
        {
            const char* frame;
            const char* layout;
            float minimum;
            float maximum;
            bool inverted;
            int level;
        };
        // A row's position is its meter index. Several meters share a level: 8 and 9 each feed two
        // input meters, and 10 and 11 feed the output, EQ and crossover meters. Limiter and RMS
        // meters run 0 to 33 and fill inverted.
        const Row rows[] = {
            {"analog1Frame1", "analog1LevelLayout1", -64, 18, false, 0},
            {"analog1Frame2", "analog1LevelLayout2", -64, 18, false, 1},
            {"analog2Frame1", "analog2LevelLayout1", -64, 18, false, 2},
            {"analog2Frame2", "analog2LevelLayout2", -64, 18, false, 3},
            {"aes1Frame1", "aes1LevelLayout1", -80, 0, false, 4},
            {"aes1Frame2", "aes1LevelLayout2", -80, 0, false, 5},
            {"aes2Frame1", "aes2LevelLayout1", -80, 0, false, 6},
            {"aes2Frame2", "aes2LevelLayout2", -80, 0, false, 7},
            {"toInput1Widget", "input1LevelDisplayLayout", -46, 24, false, 8},
            {"toInput2Widget", "input2LevelDisplayLayout", -46, 24, false, 9},
            {"input1LevelFrame", "input1LevelLayout", -46, 24, false, 8},
            {"input2LevelFrame", "input2levelLayout", -46, 24, false, 9},
            {"output1LevelFrame", "output1LevelLayout", -40, 0, false, 10},
            {"output2LevelFrame", "output2LevelLayout", -40, 0, false, 11},
            {"limiter1LevelFrame", "limiter1LevelLayout", 0, 33, true, 14},
            {"limiter2LevelFrame", "limiter2LevelLayout", 0, 33, true, 15},
            {"limiter1LevelFrame_2", "limiter1LevelLayout_2", 0, 33, true, 14},
            {"limiter2LevelFrame_2", "limiter2LevelLayout_2", 0, 33, true, 15},
            {"RMSLimiter1LevelFrame", "RMSLimiter1LevelLayout", 0, 33, true, 12},
            {"RMSLimiter2LevelFrame", "RMSLimiter2LevelLayout", 0, 33, true, 13},
            {"inputEQ1LevelFrame1", "inputEQ1LevelLayout1", -40, 0, false, 10},
            {"inputEQ1LevelFrame2", "inputEQ1LevelLayout2", -40, 0, false, 11},
            {"inputEQ2LevelFrame1", "inputEQ2LevelLayout1", -40, 0, false, 10},
            {"inputEQ2LevelFrame2", "inputEQ2LevelLayout2", -40, 0, false, 11},
            {"outputEQ1LevelFrame1", "outputEQ1LevelLayout1", -40, 0, false, 10},
            {"outputEQ1LevelFrame2", "outputEQ1LevelLayout2", -40, 0, false, 11},
            {"outputEQ2LevelFrame1", "outputEQ2LevelLayout1", -40, 0, false, 10},
            {"outputEQ2LevelFrame2", "outputEQ2LevelLayout2", -40, 0, false, 11},
            {"xoverOutput1LevelFrame", "xoverOutput1LevelLayout", -40, 0, false, 10},
            {"xoverOutput2LevelFrame", "xoverOutput2LevelLayout", -40, 0, false, 11},
            {"xoverOutput1LimiterFrame", "xoverOutput1LimiterLayout", 0, 33, true, 14},
            {"xoverOutput2LimiterFrame", "xoverOutput2LimiterLayout", 0, 33, true, 15},
        };
        int meter = 0;
        for (const Row& row : rows) {
            // Row names carry the index and the frame, e.g. "14 limiter1LevelFrame".
            QTest::addRow("%d %s", meter, row.frame) << meter << row.frame << row.layout << row.minimum
                                                     << row.maximum << row.inverted << row.level;
            ++meter;
        }
    }
    void meters()
    {
        QFETCH(int, meter);
        QFETCH(QString, frame);
        QFETCH(QString, layout);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        QFETCH(bool, inverted);
        QFETCH(int, level);

        // A fresh fixture per row, so no earlier row's levels or ticks carry over.
        Meters all;
        QAudioLevel* shownMeter = all.controller->meter(meter);
        auto* frameWidget = all.window.findChild<QWidget*>(frame);
        auto* boxLayout = all.window.findChild<QHBoxLayout*>(layout);
        QVERIFY(frameWidget && boxLayout);
        // The meter must sit inside its frame and also be an item of the named layout.
        QVERIFY(frameWidget->isAncestorOf(shownMeter));
        QVERIFY(boxLayout->indexOf(shownMeter) >= 0);
        QCOMPARE(shownMeter->isInverted(), inverted);

        // Every level at its own fraction of its meter's range: the meter shows the
        // fraction of the level it is meant to show.
        for (int i = 0; i < DeviceGainLevels::LevelCount; ++i)
            Meters::report(all.shown, minimum + (maximum - minimum) * (i + 1) / 17.0f, i);
        all.settle();
        // Level i sits at (i + 1)/17 of this meter's range, so only the level the meter is wired
        // to gives (level + 1)/17. For example, meter 0 (range -64 to 18, level 0) gets -64 +
        // 82/17 ≈ -59.18 dB and must show 1/17.
        QVERIFY(qAbs(shownMeter->levelRatio() - (level + 1) / 17.0f) < 1e-3f);
    }

    // One smoothing step per tick: three quarters of the gap up, a fifth down.
    void smoothing_data()
    {
        QTest::addColumn<float>("from");
        QTest::addColumn<float>("to");
        QTest::addColumn<QList<float>>("steps");

        // A rise closes three quarters of the gap: -40 + 0.75·40 = -10, then -10 + 0.75·10 = -2.5,
        // then -0.625.
        QTest::newRow("rise") << -40.0f << 0.0f << QList<float>{-10.0f, -2.5f, -0.625f};
        // A fall closes a fifth of the gap: 0 − 0.2·40 = -8, then -8 − 0.2·32 = -14.4, then -14.4
        // − 0.2·25.6 = -19.52.
        QTest::newRow("fall") << 0.0f << -40.0f << QList<float>{-8.0f, -14.4f, -19.52f};
        // A gap of 0.00005 dB is under the 0.0001 dB threshold, so the shown level holds at -20.
        QTest::newRow("within 0.0001 dB stays") << -20.0f << -20.00005f << QList<float>{-20.0f, -20.0f};
    }
    void smoothing()
    {
        QFETCH(float, from);
        QFETCH(float, to);
        QFETCH(QList<float>, steps);

        Meters all;
        Meters::report(all.shown, from);
        all.settle();
        // Settling must leave the level at the start value before the target is reported.
        QVERIFY(qAbs(all.controller->level(0) - from) < 1e-3f);
        Meters::report(all.shown, to);
        for (float expected : steps) {
            all.controller->refreshTick();
            // All sixteen levels step together because the report set every one of them.
            for (int i = 0; i < DeviceGainLevels::LevelCount; ++i)
                QVERIFY2(qAbs(all.controller->level(i) - expected) < 5e-4f,
                         qPrintable(QStringLiteral("level %1: %2, not %3")
                                        .arg(i)
                                        .arg(double(all.controller->level(i)))
                                        .arg(double(expected))));
        }
    }

    // The two meters of one source move alike; a gain-reduction meter fills from the top.
    void pairedAndInvertedMeters()
    {
        Meters all;
        Meters::report(all.shown, -20.0f);
        // Level 14 alone goes to 0 dB; the rest stay at -20.
        Meters::report(all.shown, 0.0f, 14);
        all.controller->refreshTick();
        // Meters 0 and 1 show levels 0 and 1, both at -20, so their ratios match after the same
        // tick.
        QCOMPARE(all.controller->meter(0)->levelRatio(), all.controller->meter(1)->levelRatio());
        QVERIFY(all.controller->meter(0)->levelRatio() > 0.0f);
        // Level 0 on a limiter: empty.
        QCOMPARE(all.controller->meter(14)->levelRatio(), 0.0f);
    }

    // The meters change only at the next push after a reset.
    void resetLevels()
    {
        Meters all;
        Meters::report(all.shown, -10.0f);
        all.settle();
        const float before = all.controller->meter(12)->levelRatio();
        // The reset drops the controller's levels to -80 but leaves the meters as they were.
        all.controller->resetLevels();
        QCOMPARE(all.controller->level(10), -80.0f);
        QCOMPARE(all.controller->meter(12)->levelRatio(), before);
        all.controller->updateMeters();
        // The push gives meter 12 (level 10, range -40 to 0) the -80 level, below its minimum,
        // which the test expects as an empty meter.
        QCOMPARE(all.controller->meter(12)->levelRatio(), 0.0f);
    }

    // Only reports of the open unit start the tick, and the tick reads the open unit.
    void reportsOfOtherUnits()
    {
        Meters all;
        Meters::report(all.other, 0.0f);
        // A report from the unit that is not open leaves the refresh timer stopped.
        QVERIFY(!all.controller->refreshTimer()->isActive());
        Meters::report(all.shown, -30.0f);
        QVERIFY(all.controller->refreshTimer()->isActive());
        QCOMPARE(all.controller->refreshTimer()->interval(), AudioLevelUiController::kRefreshInterval);
        // Here the running timer, not manual ticks, brings level 10 to -30.
        QTRY_VERIFY(qAbs(all.controller->level(10) + 30.0f) < 0.01f);
        // Another unit's levels never show while it is not the open one.
        Meters::report(all.other, -5.0f);
        QTRY_VERIFY(qAbs(all.controller->level(10) + 30.0f) < 0.0001f);
    }

    // Reports faster than the tick: the meters still follow the unit.
    void fastReportsKeepTheMetersMoving()
    {
        Meters all;
        QTimer reports;
        // Reports arrive every 2 ms. The timer itself is the context object, so the connection
        // ends with it at the end of the test.
        QObject::connect(&reports, &QTimer::timeout, &reports, [&all] { Meters::report(all.shown, 0.0f); });
        reports.start(2);
        Meters::report(all.shown, 0.0f);
        // Level 10 must still climb past -1 dB within 3 s while reports keep arriving faster than
        // ticks.
        QTRY_VERIFY_WITH_TIMEOUT(all.controller->level(10) > -1.0f, 3000);
        // Meter 12 spans -40 to 0, so a level above -1 dB is past 0.975 of its range; the check
        // asks only for 0.9.
        QVERIFY(all.controller->meter(12)->levelRatio() > 0.9f);
    }

    // Opening another unit: the next tick moves from the old display toward its levels.
    void openingAnotherUnit()
    {
        Meters all;
        Meters::report(all.shown, 0.0f);
        all.settle();
        Meters::report(all.other, -40.0f);
        // Repoints the open unit directly, with no report from it after the switch.
        currentDevice = all.other;
        all.controller->refreshTick();
        // One falling tick from the settled 0 dB toward -40 gives 0 − 0.2·40 = -8, so the step
        // starts from the old display rather than from a reset.
        QVERIFY(qAbs(all.controller->level(3) + 8.0f) < 1e-4f);
    }
};

ZOR_TEST_MAIN(TestAudioLevelUiController)
#include "tst_audioleveluicontroller.moc"
