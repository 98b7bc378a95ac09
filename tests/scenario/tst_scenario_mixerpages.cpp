/*
 * Drives the mixer window page by page and checks that each user change reaches the two
 * carbon-copy members as identical set frames and reaches the third unit not at all. A data-driven
 * test pairs a page, a widget name, a form action and the expected frames, then shows the page,
 * checks the widget, clears what the units received, runs the action and compares. Two further
 * tests drag an EQ marker on a plot and read back the sent frequency and gain, and feed meter
 * frames while counting log lines. All tests share one fixture and rely on initTestCase having
 * opened the mixer on the first unit.
 */
#include "FormActions.h"
#include "MessageLog.h"
#include "PlotTestHelpers.h"
#include "ScenarioFixture.h"
#include "ScenarioMixer.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "mixer/MixerWindow.h"
#include "sections/EQTabUiController.h"
#include "sections/EqPlotter.h"
#include "sections/EqUiController.h"
#include "sections/QCPItemDragger.h"
#include "store/MixerGlobals.h"
#include "units/Device.h"

#include "qcustomplot.h"

#include <QtEndian>
#include <cmath>

// The started program binds the discovery port.
ZOR_TEST_USES_DISCOVERY_PORT

using zortest::click;
using zortest::enterLevel;
using zortest::FormAction;
using zortest::moveSlider;
using zortest::ScenarioFixture;
using zortest::typeName;
using zortest::typeValue;

namespace {

// Joins several form actions into one that runs them in list order on the same window, so a row
// can pick an EQ band before moving its gain slider; the list is captured by value, so the
// returned action outlives its argument.
FormAction steps(const QList<FormAction>& actions)
{
    return [actions](QWidget& window) {
        for (const FormAction& action : actions)
            action(window);
    };
}

// Reads the little-endian 32-bit integers from frames written as "<uid hex>:<payload hex>", in
// frame order, keeping only frames whose uid is uidHex and whose payload is exactly four bytes.
// For example, "0e000302:e8030000" yields 1000.
QList<int> intValues(const QStringList& frames, const QString& uidHex)
{
    QList<int> values;
    for (const QString& frame : frames) {
        const QStringList parts = frame.split(QLatin1Char(':'));
        const QByteArray bytes = QByteArray::fromHex(parts.last().toLatin1());
        if (parts.first() == uidHex && bytes.size() == 4)
            values << qFromLittleEndian<qint32>(bytes.constData());
    }
    return values;
}

} // namespace

// The program started without a software password, three units in developer mode (every
// control shown), "Rack" = Amp 1 + Amp 2 as a carbon copy; Amp 1 is shown in the mixer
// window. A user's change on each page
// reaches Amp 1 and Amp 2 as the same frames, and never Amp 3.
class TestScenarioMixerPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The units are prepared before the program starts, so they already hold this state when
        // it first talks to them; a failed QVERIFY here aborts the whole test case.
        zortest::prepareMixerUnits(m_scenario, zortest::mixerStateRecord(2));
        QVERIFY(m_scenario.startWithCarbonCopyGroup());
        QVERIFY(zortest::openLoadedMixer(m_scenario, 0));
    }

    void changeOnEveryPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("widget"); // must be on the page, shown
        QTest::addColumn<FormAction>("action");
        // The frames column is every set frame a member must receive, in order, so a row fails on
        // an extra or missing frame as well as on a wrong value.
        QTest::addColumn<QStringList>("frames");

        // Input mixer {6, input-1, source, field}.
        QTest::newRow("input mixer level")
            << 2 << "analog1LevelSlider1" << moveSlider("analog1LevelSlider1", -1250)
            << QStringList{"06000000:000048c1"};
        QTest::newRow("input mixer mute")
            << 2 << "aes2MuteButton2" << click("aes2MuteButton2") << QStringList{"06010301:01000000"};
        // One typed name produces two frames that differ only in the second uid byte, and both
        // must be listed.
        QTest::newRow("input mixer name")
            << 2 << "analog2NameLineEdit1" << typeName("analog2NameLineEdit1", "Kick")
            << QStringList{"06000102:4b69636b000000000000000000000000",
                           "06010102:4b69636b000000000000000000000000"};
        // Levels {7, n-1, 0, field} and {13, n-1, 0, field}.
        QTest::newRow("levels output level typed")
            << 3 << "output1LevelSpinBox" << enterLevel("output1LevelSpinBox", "-7.5")
            << QStringList{"0d000000:0000f0c0"};
        QTest::newRow("levels input mute")
            << 3 << "input1MuteButton" << click("input1MuteButton") << QStringList{"07000001:01000000"};
        QTest::newRow("levels output phase")
            << 3 << "output2PhaseToggleButton" << click("output2PhaseToggleButton")
            << QStringList{"0d010002:01000000"};
        // Output limiters {17, n-1, 0, field}.
        QTest::newRow("limiter release typed")
            << 3 << "limiter1ReleaseSpinBox" << typeValue("limiter1ReleaseSpinBox", "70")
            << QStringList{"11000004:46000000"};
        QTest::newRow("limiter threshold typed")
            << 3 << "limiter2dBuSpinBox" << typeValue("limiter2dBuSpinBox", "30")
            << QStringList{"11010003:0000f041"};
        // EQ bands {8 or 14, block channel, band, field}: gain, then the band switched on.
        QTest::newRow("input EQ 1 gain")
            << 4 << "inputEQ1GainSlider"
            << steps({click("inputEQ1Edit2Button"), moveSlider("inputEQ1GainSlider", 300)})
            << QStringList{"08000103:00004040", "08000100:01000000"};
        // The edit button's number is one more than the band byte in the uid: Edit5Button gives
        // band 04 in "08010403", Edit2Button gives band 01 in "08000103".
        QTest::newRow("input EQ 2 gain")
            << 5 << "inputEQ2GainSlider"
            << steps({click("inputEQ2Edit5Button"), moveSlider("inputEQ2GainSlider", -250)})
            << QStringList{"08010403:000020c0", "08010400:01000000"};
        QTest::newRow("output EQ 1 gain")
            << 7 << "outputEQ1GainSlider"
            << steps({click("outputEQ1Edit7Button"), moveSlider("outputEQ1GainSlider", 600)})
            << QStringList{"0e000603:0000c040", "0e000600:01000000"};
        QTest::newRow("output EQ 2 gain")
            << 8 << "outputEQ2GainSlider"
            << steps({click("outputEQ2Edit10Button"), moveSlider("outputEQ2GainSlider", -1200)})
            << QStringList{"0e010903:000040c1", "0e010900:01000000"};
        // Crossover {12, output-1, filter, field}: frequency, then the filter on.
        QTest::newRow("crossover high-pass typed")
            << 6 << "highPassOutput1SpinBox" << typeValue("highPassOutput1SpinBox", "100")
            << QStringList{"0c000002:64000000", "0c000000:01000000"};
        // The combo index is what gets sent, so index 4 gives the payload "04000000".
        QTest::newRow("crossover low-pass type")
            << 6 << "lowPassOutput2TypeComboBox" << zortest::choose("lowPassOutput2TypeComboBox", 4)
            << QStringList{"0c010101:04000000"};
        // Compressors {10 input, 16 output, n-1, 0, field}, RMS limiters {11, n-1, 0, field}.
        QTest::newRow("input compressor threshold")
            << 9 << "input1TresholdSlider" << moveSlider("input1TresholdSlider", -1250)
            << QStringList{"0a000000:000048c1"};
        QTest::newRow("RMS limiter release typed")
            << 9 << "RMSLimiter1ReleaseSpinBox" << typeValue("RMSLimiter1ReleaseSpinBox", "80")
            << QStringList{"0b000001:50000000"};
        QTest::newRow("output compressor ratio")
            << 10 << "output2RatioSlider" << moveSlider("output2RatioSlider", 40)
            << QStringList{"10010004:00008040"};
    }
    void changeOnEveryPage()
    {
        QFETCH(int, page);
        QFETCH(QString, widget);
        QFETCH(FormAction, action);
        QFETCH(QStringList, frames);

        // Each row assumes the window still shows the first unit; if another unit were current,
        // the frames would go to different units.
        QCOMPARE(currentDevice, m_scenario.device(0));
        QVERIFY(zortest::showPage(page));
        QWidget* target = zortest::mixerWidget(widget);
        // Checked up front so that a hidden or disabled widget fails with its name rather than as
        // a timeout on the frame comparison.
        QVERIFY2(target->isVisible() && target->isEnabled(), qPrintable(widget));
        // Cleared after the page is shown, so frames caused by switching pages stay out of the
        // comparison.
        m_scenario.clearReceived();
        action(*ScenarioFixture::mixerWindow());
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(0)), frames);
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(1)), frames);
        // The third unit is checked once, without polling, only after both members have their
        // frames.
        QCOMPARE(ScenarioFixture::setFrames(m_scenario.unit(2)), QStringList());
    }

    // A band's marker dragged on the output EQ 1 plot: its frequency and gain reach both
    // members, ending where the mouse was let go.
    void dragEqMarker()
    {
        QVERIFY(zortest::showPage(7));
        QTest::mouseClick(zortest::mixerWidget(QStringLiteral("outputEQ1Edit4Button")), Qt::LeftButton);
        auto* plot = qobject_cast<QCustomPlot*>(zortest::mixerWidget(QStringLiteral("outputEQ1PlotWidget")));
        QVERIFY(plot);
        // The plot must be laid out and replotted at once so that the marker and axis pixel
        // positions are current before they are read.
        QTRY_VERIFY(plot->isVisible() && plot->width() > 100);
        plot->replot(QCustomPlot::rpImmediateRefresh);
        EqPlotter* plotter =
            ScenarioFixture::mixerWindow()->eqUiController()->tab(EqUiController::OutputEq1)->plotter();
        // Band 4 of the defaults: 250 Hz, 0 dB.
        const QPointF from = plotter->marker(3)->position->pixelPosition();
        // Within 2 pixels of 250 Hz on the log-scaled x axis, confirming the band still holds its
        // default before the drag.
        QVERIFY(std::abs(from.x() - plot->xAxis->coordToPixel(std::log10(250.0))) < 2);
        // The target is 1000 Hz on the x axis and 6 dB on the right-hand y axis, the axis that the
        // gain is read against.
        const QPointF to(plot->xAxis->coordToPixel(std::log10(1000.0)), plot->yAxis2->coordToPixel(6.0));

        m_scenario.clearReceived();
        zortest::dragTo(plot, Qt::LeftButton, from, to);
        // Frequency {14, 0, 3, 2} and gain {14, 0, 3, 3}.
        QTRY_VERIFY(!intValues(ScenarioFixture::setFrames(m_scenario.unit(0)), "0e000302").isEmpty());
        QTRY_VERIFY(
            !zortest::floatValues(ScenarioFixture::setFrames(m_scenario.unit(0)), "0e000303").isEmpty());
        const QStringList shown = ScenarioFixture::setFrames(m_scenario.unit(0));
        const int hz = intValues(shown, "0e000302").last();
        const float gain = zortest::floatValues(shown, "0e000303").last();
        // Tolerances of 10 Hz and 0.1 dB absorb pixel rounding of the drop point.
        QVERIFY2(std::abs(hz - 1000) <= 10, qPrintable(QString::number(hz)));
        QVERIFY2(std::abs(gain - 6.0f) < 0.1f, qPrintable(QString::number(gain)));
        // The second member must receive exactly the same sequence, intermediate values included.
        QTRY_COMPARE(ScenarioFixture::setFrames(m_scenario.unit(1)), shown);
        QCOMPARE(ScenarioFixture::setFrames(m_scenario.unit(2)), QStringList());
    }

    // Meter frames of the unit shown and of another unit reach the tiles and the mixer
    // window's meters without a log line per frame.
    void meterFramesLogNothingPerFrame()
    {
        constexpr int kFrames = 40;
        const Uid meters(20, 0, 0, 0);
        zortest::MessageLog log(zortest::MessageLog::Quiet);
        for (int i = 0; i < kFrames; ++i) {
            // The level cycles through -30 to -11 dB; with 40 frames the last is -30 + (39 % 20) =
            // -11.
            const float l = -30.0f + float(i % 20);
            for (int unit : {0, 2})
                m_scenario.unit(unit).sendAttribute(meters,
                                                    zortest::floats({l, l, l, l, l, l, l, l, l, l, l, l}));
        }
        const float last = -30.0f + float((kFrames - 1) % 20);
        // Both the shown unit and the unit outside the group must reach the last level, which
        // shows that every frame was processed before the log is counted.
        for (int unit : {0, 2})
            QTRY_COMPARE_WITH_TIMEOUT(m_scenario.device(unit)->status().levels.levels[15], last,
                                      zortest::timeout(5000));
        const QStringList lines = zortest::MessageLog::lines();
        // Eighty meter frames are sent in all, so fewer than 20 log lines rules out one line per
        // frame; the lines themselves become the failure message.
        QVERIFY2(lines.size() < kFrames / 2, qPrintable(lines.join(QLatin1Char('\n'))));
    }

private:
    // Shared by every test in declaration order, so values changed by one row stay in place for
    // the rows and tests after it.
    ScenarioFixture m_scenario;
};

ZOR_TEST_MAIN(TestScenarioMixerPages)
#include "tst_scenario_mixerpages.moc"
