/*
 * Checks the plain data records behind the mixer sections and their reset defaults: the crossover
 * record, the limiter threshold calculator, the input mixer, the levels and the compressors. The
 * crossover record holds a type, a frequency and an active flag for each filter. The limiter
 * calculator keeps one level in dBu, peak volts and watts, and limits it by model and load. Each
 * slot builds a fresh record, drives it through setters or reset, then compares the result; the
 * data-driven slots feed their rows through QFETCH. Floating results go through verifyNear with a
 * tolerance per quantity. Every limiter check ends with verifyConsistent, so the three level
 * measures must also agree with each other, not only with the table.
 */
#include "TestMain.h"
#include "sections/data/CompressorData.h"
#include "sections/data/InputMixerData.h"
#include "sections/data/LevelsData.h"
#include "sections/data/LimiterThresholdCalculator.h"
#include "sections/data/XOverData.h"

#include <cmath>
#include <limits>

namespace {

// Fails the current test when actual lies further than tolerance from expected; the message prints
// actual to 10 significant digits so a miss in the fourth decimal still shows.
void verifyNear(double actual, double expected, double tolerance, const char* what)
{
    QVERIFY2(
        qAbs(actual - expected) <= tolerance,
        qPrintable(QStringLiteral("%1: %2, expected %3").arg(what).arg(actual, 0, 'g', 10).arg(expected)));
}

// The three measures describe one level: V = 0.7746 * sqrt(2) * 10^(dBu/20), W = V^2 / (2 ohm).
void verifyConsistent(const LimiterThresholdCalculator& l)
{
    // Worked: at 0 dBu this gives 0.7746 × 1.41421 = 1.09545 V peak, and the 1e-6 tolerance makes
    // vpk follow this formula closely rather than a rounded value.
    verifyNear(l.vpk(), 0.7746 * std::sqrt(2.0) * std::pow(10.0, l.dBu() / 20.0), 1e-6, "vpk from dBu");
    // Watt gets a looser 1e-3 because squaring vpk magnifies its error; 1.09545 V at 4 ohm gives
    // 1.2 / 8 = 0.15 W.
    verifyNear(l.watt(), l.vpk() * l.vpk() / (2.0 * l.ohm()), 1e-3, "watt from vpk");
}

} // namespace

// Section records of the mixer window: crossover, limiter threshold, input mixer,
// levels and compressors.
class TestSectionRecords : public QObject
{
    Q_OBJECT
private slots:
    void xoverDefaults()
    {
        // One field of each kind is changed on different filters first, so reset must restore
        // every filter and not just match a freshly built record.
        XOverData x;
        x.setFilterType(2, LinkwitzRiley24);
        x.setFrequency(0, 120);
        x.setIsSumEnable(3, true);
        x.reset();
        // Even indexes are high-passes at 19 Hz and odd ones low-passes at 20001 Hz, each just
        // outside the 20..20000 Hz range where the rows below count a filter as active.
        const int frequencies[] = {19, 20001, 19, 20001};
        for (int i = 0; i < XOverData::kFilterCount; ++i) {
            QCOMPARE(x.filterType(i), 0);
            QCOMPARE(x.frequency(i), frequencies[i]);
            QCOMPARE(x.isSumEnable(i), false);
        }
    }

    void xoverActiveFollowsFrequency_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("hz");
        QTest::addColumn<bool>("active");
        // Rows probe both edges: a high-pass at 19 Hz or a low-pass at 20001 Hz is off, 20 and
        // 20000 Hz are the outermost active values, and a low-pass at 30000 Hz is also off.
        QTest::newRow("low-pass off") << 1 << 20001 << false;
        QTest::newRow("low-pass top") << 1 << 20000 << true;
        QTest::newRow("high-pass off") << 0 << 19 << false;
        QTest::newRow("high-pass bottom") << 0 << 20 << true;
        QTest::newRow("output 2 high-pass") << 2 << 1000 << true;
        QTest::newRow("output 2 low-pass above") << 3 << 30000 << false;
    }
    void xoverActiveFollowsFrequency()
    {
        QFETCH(int, filter);
        QFETCH(int, hz);
        QFETCH(bool, active);
        XOverData x;
        // The flag starts as the opposite of the expectation, so the comparison proves
        // setFrequency rewrote it instead of leaving it alone.
        x.setIsSumEnable(filter, !active);
        x.setFrequency(filter, hz);
        QCOMPARE(x.frequency(filter), hz);
        QCOMPARE(x.isSumEnable(filter), active);
    }

    void xoverCopiesOutput1()
    {
        XOverData x;
        x.setFilterType(0, Bessel18);
        x.setFilterType(1, Butterworth24);
        x.setFrequency(0, 80);
        x.setFrequency(1, 20001);
        // Only filters 0 and 1 are configured, so the copy alone has to make filters 2 and 3 match
        // them in type, frequency and active flag.
        x.copyOutput1ToOutput2();
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(x.filterType(i + 2), x.filterType(i));
            QCOMPARE(x.frequency(i + 2), x.frequency(i));
            QCOMPARE(x.isSumEnable(i + 2), x.isSumEnable(i));
        }
        QCOMPARE(x.filterType(0), int(Bessel18));
        QCOMPARE(x.frequency(0), 80);
        // Filter 0 turned active at 80 Hz and filter 1 stayed off at 20001 Hz, so the copied flags
        // must be true and false.
        QVERIFY(x.isSumEnable(2));
        QVERIFY(!x.isSumEnable(3));
    }

    // Limits and threshold of a record built for a model and load.
    void limiterLimits_data()
    {
        QTest::addColumn<double>("dBu");
        QTest::addColumn<double>("ohm");
        QTest::addColumn<int>("model");
        QTest::addColumn<double>("maxWatt");
        QTest::addColumn<double>("minWatt");
        QTest::addColumn<double>("maxVpk");
        QTest::addColumn<double>("maxDbu");
        QTest::addColumn<double>("vpk");
        QTest::addColumn<double>("watt");
        // Model 2 at 4 ohm allows 1200 W, i.e. sqrt(2 × 4 × 1200) = 97.9796 V peak or 39.0309 dBu;
        // the 39.04 dBu request is above that and is clamped. The minimum is 12.5 W here, 6.25 W
        // at 8 ohm and 25 W at 2 ohm, all equal to 10 V peak.
        QTest::newRow("model 2, 4 ohm, clamped")
            << 39.04 << 4.0 << 2 << 1200.0 << 12.5 << 97.9796 << 39.0309 << 97.9796 << 1200.0;
        // Model 1 allows 600 W at 4 ohm (69.2820 V peak, 36.0206 dBu); 36.02 dBu sits just below
        // that and is kept, giving 69.2776 V and 599.92 W.
        QTest::newRow("model 1, 4 ohm")
            << 36.02 << 4.0 << 1 << 600.0 << 12.5 << 69.2820 << 36.0206 << 69.2776 << 599.92;
        // At 8 ohm model 2 reaches the same 97.9796 V peak as at 4 ohm, so the watt limit halves
        // to 600 W; 39.0 dBu stays unclamped at 595.75 W.
        QTest::newRow("model 2, 8 ohm")
            << 39.0 << 8.0 << 2 << 600.0 << 6.25 << 97.9796 << 39.0309 << 97.6321 << 595.75;
        // At 2 ohm the limit is 800 W, so the peak voltage falls to sqrt(2 × 2 × 800) = 56.5685 V
        // and the request clamps to 34.2597 dBu.
        QTest::newRow("model 2, 2 ohm, current bound")
            << 39.04 << 2.0 << 2 << 800.0 << 25.0 << 56.5685 << 34.2597 << 56.5685 << 800.0;
        // Unknown model 7 gets model 2's limits; 0 dBu lies under the minimum watt yet is kept,
        // giving 1.09545 V and 0.15 W.
        QTest::newRow("other model as model 2")
            << 0.0 << 4.0 << 7 << 1200.0 << 12.5 << 97.9796 << 39.0309 << 1.09545 << 0.15;
    }
    void limiterLimits()
    {
        QFETCH(double, dBu);
        QFETCH(double, ohm);
        QFETCH(int, model);
        QFETCH(double, maxWatt);
        QFETCH(double, minWatt);
        QFETCH(double, maxVpk);
        QFETCH(double, maxDbu);
        QFETCH(double, vpk);
        QFETCH(double, watt);
        const LimiterThresholdCalculator l(dBu, ohm, model);
        verifyNear(l.maxWatt(), maxWatt, 1e-9, "maxWatt");
        verifyNear(l.minWatt(), minWatt, 1e-9, "minWatt");
        verifyNear(l.maxVpk(), maxVpk, 1e-4, "maxVpk");
        verifyNear(l.maxDbu(), maxDbu, 1e-4, "maxDbu");
        verifyNear(l.vpk(), vpk, 1e-4, "vpk");
        verifyNear(l.watt(), watt, 1e-2, "watt");
        QCOMPARE(l.ohm(), ohm);
        // A freshly built record has a release time of 50 in every row, whatever the model or
        // load.
        QCOMPARE(l.releaseTime(), 50);
        verifyConsistent(l);
    }

    void limiterSetters_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("dBu");
        QTest::addColumn<double>("vpk");
        QTest::addColumn<double>("watt");
        QTest::addColumn<double>("ohm");
        // all on a model-2 record at its 4-ohm maximum
        QTest::newRow("load 8 keeps voltage") << "ohm" << 8.0 << 39.0309 << 97.9796 << 600.0 << 8.0;
        // At 2 ohm that voltage would exceed 800 W, so the voltage itself is lowered to 56.5685 V.
        QTest::newRow("load 2 clamps voltage") << "ohm" << 2.0 << 34.2597 << 56.5685 << 800.0 << 2.0;
        // Zero, negative and NaN loads leave the record exactly as built, including its 4 ohm
        // load.
        QTest::newRow("load 0 ignored") << "ohm" << 0.0 << 39.0309 << 97.9796 << 1200.0 << 4.0;
        QTest::newRow("load -4 ignored") << "ohm" << -4.0 << 39.0309 << 97.9796 << 1200.0 << 4.0;
        QTest::newRow("load NaN ignored")
            << "ohm" << std::numeric_limits<double>::quiet_NaN() << 39.0309 << 97.9796 << 1200.0 << 4.0;
        // setWatt clamps at both ends: 1 W rises to 12.5 W (10 V peak) and 5000 W falls to 1200 W.
        QTest::newRow("watt below minimum") << "watt" << 1.0 << 19.2082 << 10.0 << 12.5 << 4.0;
        QTest::newRow("watt above maximum") << "watt" << 5000.0 << 39.0309 << 97.9796 << 1200.0 << 4.0;
        // 200 W at 4 ohm is sqrt(2 × 4 × 200) = 40 V peak, so setting 40 V in the next row must
        // reach the same state.
        QTest::newRow("watt 200") << "watt" << 200.0 << 31.2494 << 40.0 << 200.0 << 4.0;
        QTest::newRow("vpk 40") << "vpk" << 40.0 << 31.2494 << 40.0 << 200.0 << 4.0;
        QTest::newRow("vpk above maximum") << "vpk" << 150.0 << 39.0309 << 97.9796 << 1200.0 << 4.0;
        // setDBu has no lower clamp, unlike setWatt, so 0 dBu stays below the 12.5 W minimum.
        QTest::newRow("dBu 0, no lower bound") << "dBu" << 0.0 << 0.0 << 1.09545 << 0.15 << 4.0;
        QTest::newRow("dBu NaN ignored")
            << "dBu" << std::numeric_limits<double>::quiet_NaN() << 39.0309 << 97.9796 << 1200.0 << 4.0;
    }
    void limiterSetters()
    {
        QFETCH(QString, operation);
        QFETCH(double, value);
        QFETCH(double, dBu);
        QFETCH(double, vpk);
        QFETCH(double, watt);
        QFETCH(double, ohm);
        // Every row starts from the clamped model-2, 4-ohm record at 97.9796 V peak and 1200 W.
        LimiterThresholdCalculator l(39.04, 4.0, 2);
        if (operation == "ohm")
            l.setOhm(value);
        else if (operation == "watt")
            l.setWatt(value);
        else if (operation == "vpk")
            l.setVpk(value);
        else
            l.setDBu(value);
        verifyNear(l.dBu(), dBu, 1e-4, "dBu");
        verifyNear(l.vpk(), vpk, 1e-4, "vpk");
        verifyNear(l.watt(), watt, 1e-2, "watt");
        QCOMPARE(l.ohm(), ohm);
        // The limits must stay finite after any of these inputs, NaN included.
        QVERIFY(std::isfinite(l.maxDbu()) && std::isfinite(l.maxWatt()) && std::isfinite(l.minWatt()));
        verifyConsistent(l);
    }

    void limiterModelAndReset()
    {
        LimiterThresholdCalculator l(39.04, 4.0, 2);
        l.setReleaseTime(120);
        // The model alone leaves the limits as they were.
        l.setModel(1);
        // 39.0 dBu is kept exactly because the model-2 limit of 39.0309 dBu still applies after
        // setModel(1).
        l.setDBu(39.0);
        QCOMPARE(l.dBu(), 39.0);
        verifyNear(l.maxWatt(), 1200.0, 1e-9, "maxWatt before setOhm");
        // setOhm recomputes the limits for the stored model even at the same 4 ohm, and the level
        // then clamps to model 1's 36.0206 dBu.
        l.setOhm(4.0);
        verifyNear(l.maxWatt(), 600.0, 1e-9, "maxWatt after setOhm");
        verifyNear(l.dBu(), 36.0206, 1e-4, "dBu after setOhm");

        l.setOhm(8.0);
        // reset restores the 4 ohm load and moves the level to the model's maximum but keeps the
        // release time set earlier; reset(1) then lands on model 1's lower maximum.
        l.reset(2);
        QCOMPARE(l.ohm(), 4.0);
        verifyNear(l.dBu(), 39.0309, 1e-4, "dBu after reset");
        QCOMPARE(l.releaseTime(), 120);
        l.reset(1);
        verifyNear(l.maxDbu(), 36.0206, 1e-4, "model 1 maxDbu");
        verifyNear(l.dBu(), 36.0206, 1e-4, "model 1 dBu");

        // init replaces level, load and model, yet the release time stays 120 instead of the
        // constructor's 50.
        l.init(30.0, 8.0, 1);
        QCOMPARE(l.ohm(), 8.0);
        QCOMPARE(l.dBu(), 30.0);
        QCOMPARE(l.releaseTime(), 120);
        // A record built with an unusable load keeps the default load.
        const LimiterThresholdCalculator zero(39.04, 0.0, 2);
        QCOMPARE(zero.ohm(), 4.0);
        // Load 0 falls back to 4 ohm, so the limits are model 2's at 4 ohm.
        verifyNear(zero.maxWatt(), 1200.0, 1e-9, "maxWatt with load 0");
    }

    void inputMixerReset()
    {
        InputMixerData d;
        // Names are empty on a fresh record; only reset fills them with Default.
        QVERIFY(d.analog1Channel1Name.isEmpty() && d.aes2Channel2Name.isEmpty());
        d.reset();
        const double levels[] = {d.analog1LevelControl1, d.analog1LevelControl2, d.analog2LevelControl1,
                                 d.analog2LevelControl2, d.aes1LevelControl1,    d.aes1LevelControl2,
                                 d.aes2LevelControl1,    d.aes2LevelControl2};
        // Analog 1 and AES 1 leave their first control at 0 and set the second to -80, analog 2
        // and AES 2 the reverse; each control at -80 is also muted.
        const double expectedLevels[] = {0.0, -80.0, -80.0, 0.0, 0.0, -80.0, -80.0, 0.0};
        const bool mutes[] = {d.analog1Mute1, d.analog1Mute2, d.analog2Mute1, d.analog2Mute2,
                              d.aes1Mute1,    d.aes1Mute2,    d.aes2Mute1,    d.aes2Mute2};
        const bool expectedMutes[] = {false, true, true, false, false, true, true, false};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(levels[i], expectedLevels[i]);
            QCOMPARE(mutes[i], expectedMutes[i]);
        }
        for (const QString& name :
             {d.analog1Channel1Name, d.analog1Channel2Name, d.analog2Channel1Name, d.analog2Channel2Name,
              d.aes1Channel1Name, d.aes1Channel2Name, d.aes2Channel1Name, d.aes2Channel2Name})
            QCOMPARE(name, QString("Default"));
    }

    void levelsReset()
    {
        LevelsData d;
        QVERIFY(d.input1Name.isEmpty() && d.output2Name.isEmpty());
        // A level and two flags are changed first so reset is seen clearing them, not just keeping
        // constructor values.
        d.input2LevelControl = -12.0;
        d.input1Mute = d.output2PhaseToggle = true;
        d.reset();
        for (double level :
             {d.input1LevelControl, d.input2LevelControl, d.output1LevelControl, d.output2LevelControl})
            QCOMPARE(level, 0.0);
        for (bool flag : {d.input1Mute, d.input2Mute, d.output1PhaseToggle, d.output2PhaseToggle})
            QCOMPARE(flag, false);
        for (const QString& name : {d.input1Name, d.input2Name, d.output1Name, d.output2Name})
            QCOMPARE(name, QString("Default"));
    }

    void compressorDefaults()
    {
        CompressorData d;
        // The first round checks the constructor's values; the edits at its end must be undone by
        // reset for the second round to pass.
        for (int round = 0; round < 2; ++round) {
            for (const CompressorValues* in : {&d.input1, &d.input2}) {
                QCOMPARE(in->treshold, 24.0);
                QCOMPARE(in->attackTime, 50);
                QCOMPARE(in->holdTime, 100);
                QCOMPARE(in->releaseTime, 500);
                QCOMPARE(in->ratio, 5.0);
                QCOMPARE(in->dBgain, 0.0);
            }
            for (const CompressorValues* out : {&d.output1, &d.output2}) {
                QCOMPARE(out->treshold, 42.0);
                QCOMPARE(out->attackTime, 20);
                QCOMPARE(out->holdTime, 10);
                QCOMPARE(out->releaseTime, 50);
                QCOMPARE(out->ratio, 20.0);
                QCOMPARE(out->dBgain, 0.0);
            }
            for (const RmsLimiterValues* rms : {&d.rmsLimiter1, &d.rmsLimiter2}) {
                QCOMPARE(rms->levelControl, 24.0);
                QCOMPARE(rms->releaseTime, 50);
            }
            d.output2.ratio = 2.0;
            d.rmsLimiter1.releaseTime = 7;
            d.input1.dBgain = 3.0;
            d.reset();
        }
    }
};

ZOR_TEST_MAIN(TestSectionRecords)
#include "tst_sectionrecords.moc"
