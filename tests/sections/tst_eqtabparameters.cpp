/*
 * Tests the EQ section record EqTabParameters and the free helpers it relies on: qLimits,
 * convertQForType, octavesFromQ/qFromOctaves and msToDelayUnit/delayUnitToMs. Most checks are Qt
 * data-driven pairs, where each *_data slot adds rows and the slot of the same name reads them
 * with QFETCH. The record holds per-band frequency, Q, Q limits, gain, filter type and sum flag,
 * plus a selected band, a bandwidth mode and a delay. The delay is stored in milliseconds and
 * shown in a chosen unit. Every slot builds its own record, so no state carries between slots.
 */
#include "TestMain.h"
#include "sections/data/EqTabParameters.h"

namespace {

// Absolute, inclusive tolerance; callers that want a relative check scale it themselves, as in
// 1e-5 * oneMs.
bool near(double actual, double expected, double tolerance)
{
    return qAbs(actual - expected) <= tolerance;
}

} // namespace

// One EQ section's record: defaults, Q limits and type changes, bandwidth, delay units.
class TestEqTabParameters : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        EqTabParameters p;
        // Every kind of field is moved off its default here, so the checks below show that both
        // reassignment and reset() restore it.
        p.setSelectedBand(4);
        p.setFrequency(3, 77);
        p.setFilterType(2, Notch);
        p.setDBgain(1, 6.0);
        p.setIsSumEnable(9, true);
        p.setBandwidthMode(true);
        p.setDelay(5.0, Meters);
        p.setDelayType(Feet);
        // Round 0 replaces p with a fresh record; round 1 calls reset() on that record and expects
        // the same defaults.
        for (int round = 0; round < 2; ++round) {
            if (round == 1)
                p.reset();
            else
                p = EqTabParameters();
            // Expected default centre frequency for each band, indexed by band number: band 0 is
            // 20 Hz and band 9 is 20000 Hz.
            const int frequencies[] = {20, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 20000};
            for (int band = 0; band < EqTabParameters::kBandCount; ++band) {
                QCOMPARE(p.frequency(band), frequencies[band]);
                QCOMPARE(p.qFactor(band), 0.7);
                QCOMPARE(p.qValueMin(band), 0.2);
                QCOMPARE(p.qValueMax(band), 25.0);
                QCOMPARE(p.dBgain(band), 0.0);
                QCOMPARE(p.filterType(band), int(Bell));
                QCOMPARE(p.isSumEnable(band), false);
            }
            QCOMPARE(p.selectedBand(), 0);
            QCOMPARE(p.isBandwidth(), false);
            QCOMPARE(p.delay(), 0.0);
            QCOMPARE(p.delayType(), int(Milliseconds));
        }
    }

    void qLimitsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        // Bell, AllPass and BandPass expect the single-precision 0.2 widened to double, while the
        // other limits are exact doubles.
        QTest::newRow("Bell") << int(Bell) << double(0.2f) << 25.0;
        QTest::newRow("Notch") << int(Notch) << 10.0 << 80.0;
        QTest::newRow("AllPass") << int(AllPass) << double(0.2f) << 25.0;
        QTest::newRow("LowShelf") << int(LowShelf) << 3.0 << 25.0;
        QTest::newRow("HighShelf") << int(HighShelf) << 3.0 << 25.0;
        QTest::newRow("BandPass") << int(BandPass) << double(0.2f) << 25.0;
        QTest::newRow("HighPass") << int(HighPass) << 0.5 << 2.0;
        QTest::newRow("LowPass") << int(LowPass) << 0.5 << 2.0;
        // For unknown types qLimits must not write its outputs, so the sentinels set in the slot
        // below survive.
        QTest::newRow("unknown 8 untouched") << 8 << -1.0 << -2.0;
        QTest::newRow("unknown -1 untouched") << -1 << -1.0 << -2.0;
    }
    void qLimitsByType()
    {
        QFETCH(int, type);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        // Sentinels with lo above hi, so an untouched pair cannot be confused with a real range.
        double lo = -1.0;
        double hi = -2.0;
        qLimits(type, &lo, &hi);
        QCOMPARE(lo, minimum);
        QCOMPARE(hi, maximum);
    }

    // Every row of the type-change table, and pairs without a row.
    void typeChangeTable_data()
    {
        QTest::addColumn<int>("newType");
        QTest::addColumn<int>("oldType");
        QTest::addColumn<double>("factor");
        // Each row gives the factor applied to a Q when a band changes from type "from" to type
        // "to"; for example, Notch from HighPass multiplies 0.7 by 100, giving 70.
        const struct
        {
            int to;
            int from;
            double factor;
        } rows[] = {
            {LowShelf, Notch, 0.1},
            {LowShelf, HighPass, 10},
            {LowShelf, LowPass, 10},
            {HighShelf, Notch, 0.1},
            {HighShelf, HighPass, 10},
            {HighShelf, LowPass, 10},
            {Notch, Bell, 10},
            {Notch, AllPass, 10},
            {Notch, LowShelf, 10},
            {Notch, HighShelf, 10},
            {Notch, BandPass, 10},
            {Notch, HighPass, 100},
            {Notch, LowPass, 100},
            {Bell, Notch, 0.1},
            {Bell, HighPass, 10},
            {Bell, LowPass, 10},
            {AllPass, Notch, 0.1},
            {AllPass, HighPass, 10},
            {AllPass, LowPass, 10},
            {BandPass, Notch, 0.1},
            {BandPass, HighPass, 10},
            {BandPass, LowPass, 10},
            {HighPass, Bell, 0.1},
            {HighPass, AllPass, 0.1},
            {HighPass, LowShelf, 0.1},
            {HighPass, HighShelf, 0.1},
            {HighPass, BandPass, 0.1},
            {HighPass, Notch, 0.01},
            {LowPass, Bell, 0.1},
            {LowPass, AllPass, 0.1},
            {LowPass, LowShelf, 0.1},
            {LowPass, HighShelf, 0.1},
            {LowPass, BandPass, 0.1},
            {LowPass, Notch, 0.01},
            // no row: Q kept
            {LowShelf, Bell, 1},
            {Bell, AllPass, 1},
            {BandPass, HighShelf, 1},
            {HighPass, LowPass, 1},
            {LowPass, HighPass, 1},
            {Notch, Notch, 1},
            {Bell, Bell, 1},
            {9, Bell, 1},
        };
        // Rows are named by the numeric type values, so the name of a failing row shows the pair
        // directly.
        for (const auto& row : rows)
            QTest::addRow("%d from %d", row.to, row.from) << row.to << row.from << row.factor;
    }
    void typeChangeTable()
    {
        QFETCH(int, newType);
        QFETCH(int, oldType);
        QFETCH(double, factor);
        // convertQForType returns float, so the expectation is rounded to float too; for example,
        // LowPass from Notch gives float(0.007).
        QCOMPARE(convertQForType(newType, oldType, 0.7), float(0.7 * factor));
    }

    void setFilterType_data()
    {
        QTest::addColumn<int>("fromType");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("toType");
        QTest::addColumn<double>("expectedQ");
        QTest::addColumn<double>("expectedGain");
        // The table factor 0.1 turns 0.7 into 0.07, which is then raised to the HighPass minimum
        // of 0.5; the gain of 6 is cleared because HighPass keeps no gain.
        QTest::newRow("Bell to HighPass clamps up") << int(Bell) << 0.7 << 6.0 << int(HighPass) << 0.5 << 0.0;
        // Factor 100 turns 0.7 into 70, which lies inside the Notch range 10..80, so no clamping
        // happens.
        QTest::newRow("HighPass to Notch")
            << int(HighPass) << 0.7 << 0.0 << int(Notch) << double(float(70.0)) << 0.0;
        QTest::newRow("HighPass to LowPass keeps")
            << int(HighPass) << 0.7 << 0.0 << int(LowPass) << double(float(0.7)) << 0.0;
        // This pair has no table row, so 0.7 is kept and then clamped up to the shelf minimum of
        // 3; the shelf keeps the 6 dB gain.
        QTest::newRow("Bell to LowShelf clamps, gain stays")
            << int(Bell) << 0.7 << 6.0 << int(LowShelf) << 3.0 << 6.0;
        // Factor 0.1 turns 80 into 8, which lies inside the Bell range 0.2..25.
        QTest::newRow("Notch 80 to Bell")
            << int(Notch) << 80.0 << 0.0 << int(Bell) << double(float(8.0)) << 0.0;
        QTest::newRow("Notch 80 to HighPass")
            << int(Notch) << 80.0 << 0.0 << int(HighPass) << double(float(0.8)) << 0.0;
        QTest::newRow("same type to single precision")
            << int(Bell) << 0.7 << 3.0 << int(Bell) << double(float(0.7)) << 3.0;
        // Even without a type change, a Q of 30 is clamped to the Bell maximum of 25.
        QTest::newRow("Bell 30 to Bell clamps down") << int(Bell) << 30.0 << 3.0 << int(Bell) << 25.0 << 3.0;
        // Q 2 is kept because there is no table row, but the gain is cleared because BandPass
        // keeps none.
        QTest::newRow("Bell to BandPass drops gain")
            << int(Bell) << 2.0 << -4.0 << int(BandPass) << 2.0 << 0.0;
    }
    void setFilterType()
    {
        QFETCH(int, fromType);
        QFETCH(double, q);
        QFETCH(double, gain);
        QFETCH(int, toType);
        QFETCH(double, expectedQ);
        QFETCH(double, expectedGain);
        // The same change is run with band 3 selected and with band 0 selected, because hasGain()
        // looks only at the selected band.
        for (int selected : {3, 0}) {
            EqTabParameters p;
            p.setSelectedBand(selected);
            p.setFilterType(3, fromType);
            p.setQFactor(3, q);
            p.setDBgain(3, gain);
            p.setFilterType(3, toType);
            QCOMPARE(p.qFactor(3), expectedQ);
            QCOMPARE(p.dBgain(3), expectedGain);
            QCOMPARE(p.filterType(3), toType);
            double lo = 0;
            double hi = 0;
            // The per-band limits stored in the record must match what qLimits gives for the new
            // type.
            qLimits(toType, &lo, &hi);
            QCOMPARE(p.qValueMin(3), lo);
            QCOMPARE(p.qValueMax(3), hi);
            // With band 0 selected, that band is still a default Bell, so hasGain() is true; with
            // band 3 selected, it is true only for Bell and the two shelf types.
            QCOMPARE(p.hasGain(),
                     selected != 3 || toType == Bell || toType == LowShelf || toType == HighShelf);
        }
    }

    void qAndOctaves_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("octaves");
        QTest::newRow("0.7") << 0.7 << 1.91685;
        QTest::newRow("1") << 1.0 << 1.38848;
        // The anchor row: a Q of sqrt(2) is exactly one octave wide.
        QTest::newRow("sqrt 2 is one octave") << 1.41421356 << 1.0;
        QTest::newRow("25") << 25.0 << 0.057704;
    }
    void qAndOctaves()
    {
        QFETCH(double, q);
        QFETCH(double, octaves);
        // On failure the message prints the computed octaves to ten digits.
        QVERIFY2(near(octavesFromQ(q), octaves, 1e-5), qPrintable(QString::number(octavesFromQ(q), 'g', 10)));
        // The reverse check is relative, at 1e-4 of Q, because the expected octave values are
        // rounded to five or six digits.
        QVERIFY(near(qFromOctaves(octaves), q, 1e-4 * q));
        // A round trip through both functions must return Q almost exactly.
        QVERIFY(near(qFromOctaves(octavesFromQ(q)), q, 1e-12));
    }

    void bandwidthDisplay_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("qSuffix");
        QTest::addColumn<QString>("bandwidthSuffix");
        QTest::addColumn<double>("rangeMin");
        QTest::addColumn<double>("rangeMax");
        // The octave range is inverted relative to Q: the minimum 0.057704 comes from the Bell Q
        // maximum of 25, and the maximum from the Q minimum of 0.2.
        QTest::newRow("Bell") << int(Bell) << 0.7 << 1.91685 << " Q"
                              << " Oc" << 0.057704 << 4.75290437;
        // The Notch range 0.018034..0.144209 matches Q 80 and Q 10.
        QTest::newRow("Notch") << int(Notch) << 20.0 << 0.0721272 << " Q"
                               << " Oc" << 0.018034 << 0.144209;
        // Shelves show 30 / Q instead of octaves: 12 gives 2.5, 6 gives 5, and the limits 25 and 3
        // give the range 1.2..10.
        QTest::newRow("LowShelf") << int(LowShelf) << 12.0 << 2.5 << " dB/Oct"
                                  << " Oct/dB" << 1.2 << 10.0;
        QTest::newRow("HighShelf") << int(HighShelf) << 6.0 << 5.0 << " dB/Oct"
                                   << " Oct/dB" << 1.2 << 10.0;
        // The LowPass range 0.714037..2.543107 matches its Q limits of 2 and 0.5.
        QTest::newRow("LowPass") << int(LowPass) << 1.0 << 1.38848 << " Q"
                                 << " Oc" << 0.714037 << 2.543107;
    }
    void bandwidthDisplay()
    {
        QFETCH(int, type);
        QFETCH(double, q);
        QFETCH(double, shown);
        QFETCH(QString, qSuffix);
        QFETCH(QString, bandwidthSuffix);
        QFETCH(double, rangeMin);
        QFETCH(double, rangeMax);
        EqTabParameters p;
        // bandwidthMinimum() and bandwidthMaximum() take no band, so band 6 is selected first.
        p.setSelectedBand(6);
        p.setFilterType(6, type);
        p.setQFactor(6, q);
        QVERIFY2(near(p.bandwidth(6), shown, 1e-5), qPrintable(QString::number(p.bandwidth(6), 'g', 10)));
        QCOMPARE(p.qSuffix(6), qSuffix);
        QCOMPARE(p.bandwidthSuffix(6), bandwidthSuffix);
        QVERIFY2(near(p.bandwidthMinimum(), rangeMin, 1e-6),
                 qPrintable(QString::number(p.bandwidthMinimum(), 'g', 10)));
        // The Bell maximum is given to more digits, which allows a tighter tolerance.
        QVERIFY2(near(p.bandwidthMaximum(), rangeMax, type == Bell ? 1e-8 : 1e-6),
                 qPrintable(QString::number(p.bandwidthMaximum(), 'g', 10)));
        // Writing the shown value back must recover the original Q, within the rounding of the
        // table.
        p.setBandwidth(6, shown);
        QVERIFY(near(p.qFactor(6), q, 1e-4 * q));
    }

    void delayUnits_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("oneMs");
        // Each row gives one millisecond expressed in the unit; among the distance rows, mm is
        // 1000 times m and mil is 1000 times inch.
        QTest::newRow("ms") << int(Milliseconds) << 1.0;
        QTest::newRow("s") << int(Seconds) << 0.001;
        QTest::newRow("feet") << int(Feet) << 1.12618;
        QTest::newRow("inch") << int(Inches) << 13.5142;
        QTest::newRow("m") << int(Meters) << 0.34326;
        QTest::newRow("mil") << int(Mils) << 13514.2;
        QTest::newRow("mm") << int(Millimeters) << 343.26;
        // Unknown unit codes convert as milliseconds, in both directions.
        QTest::newRow("unknown 7 as ms") << 7 << 1.0;
        QTest::newRow("unknown -1 as ms") << -1 << 1.0;
    }
    void delayUnits()
    {
        QFETCH(int, unit);
        QFETCH(double, oneMs);
        QVERIFY2(near(msToDelayUnit(1.0, unit), oneMs, 1e-5 * oneMs),
                 qPrintable(QString::number(msToDelayUnit(1.0, unit))));
        QVERIFY(near(delayUnitToMs(oneMs, unit), 1.0, 1e-5));
        // A round trip at a larger value checks that the two conversions are exact inverses.
        QVERIFY(near(delayUnitToMs(msToDelayUnit(1234.5, unit), unit), 1234.5, 1e-9));

        EqTabParameters p;
        // setDelay takes the value in the given unit and stores milliseconds, so oneMs * 20
        // becomes 20 ms.
        p.setDelay(oneMs * 20, unit);
        QVERIFY(near(p.delay(), 20.0, 1e-4));
        p.setDelayType(unit);
        // delayInUnit() converts the stored milliseconds into whatever unit setDelayType chose.
        QVERIFY(near(p.delayInUnit(), oneMs * 20, 1e-4 * oneMs));
        QCOMPARE(p.minimumDelayInUnit(), 0.0);
        // The delay range runs from 0 to 2000 ms, converted into the current unit.
        QVERIFY(near(p.maximumDelayInUnit(), oneMs * 2000, 1e-5 * oneMs * 2000));
        // The unit shown never changes the stored ms.
        p.setDelayType(Millimeters);
        QVERIFY(near(p.delay(), 20.0, 1e-4));
    }

    void maximumDelayInMetres()
    {
        EqTabParameters p;
        p.setDelayType(Meters);
        // 2000 ms at 0.34326 m per ms gives 686.52 m, checked with an absolute tolerance of 1e-9.
        QVERIFY(near(p.maximumDelayInUnit(), 686.52, 1e-9));
    }
};

ZOR_TEST_MAIN(TestEqTabParameters)
#include "tst_eqtabparameters.moc"
