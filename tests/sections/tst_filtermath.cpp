#include "TestMain.h"
#include "sections/data/FilterMath.h"
#include "sections/data/FreqsResponseItemApplier.h"

#include <cmath>
#include <complex>

using FilterMath::Polynomial;

namespace {

constexpr double kTolerance = 1e-3; // dB

// Level in dB of one EQ band at f Hz, through the program's float path.
double bandLevel(int type, float f0, float q, float gain, double f)
{
    Polynomial num;
    Polynomial den;
    FilterMath::eqBand(type, f0, q, gain, num, den);
    return FreqsResponseItemApplier(num, den)(std::log10(f));
}

double crossoverLevel(int type, int f0, bool lowPass, double f)
{
    Polynomial num;
    Polynomial den;
    FilterMath::crossoverPrototype(type, f0, lowPass ? 1 : 0, num, den);
    return FreqsResponseItemApplier(num, den)(std::log10(f));
}

double dB(double magnitude)
{
    return 20.0 * std::log10(magnitude);
}

// Closed forms in double of the EQ band magnitudes at w = f / f0, derived by hand from
// H(jw) of each second-order section: (1 - w^2) is the real part shared by them.
double expectedBand(int type, double w, double q, double g)
{
    const double re = 1.0 - w * w;
    const double den = std::hypot(re, w / q);
    switch (type) {
    case 0: { // bell
        const double big = std::pow(10.0, std::abs(g) / 20.0);
        const double boost = std::hypot(re, w * big / q) / den;
        return g > 0 ? dB(boost) : -dB(boost);
    }
    case 1:
        return dB(std::abs(re) / den);
    case 2:
        return 0.0;
    case 3:
    case 4: { // shelves, k = 1/Q of the shelf from the slope S = q / 10
        const double a = std::pow(10.0, g / 40.0);
        const double s = q / 10.0;
        const double k = std::sqrt((1.0 / s - 1.0) * (a + 1.0 / a) + 2.0);
        // Low shelf: A (A - A w^2 ... ) written out: num = A^2 - A w^2 + j A sqrt(A) k w,
        // den = 1 - A w^2 + j sqrt(A) k w. The high shelf is the low shelf of 1/w scaled by A.
        auto low = [&](double x) {
            return std::hypot(a * a - a * x * x, a * std::sqrt(a) * k * x) /
                   std::hypot(1.0 - a * x * x, std::sqrt(a) * k * x);
        };
        if (type == 3)
            return dB(low(w));
        // High shelf: (A^2 s^2 + A sqrt(A) k s + A) / (s^2 + sqrt(A) k s + A).
        return dB(std::hypot(a - a * a * w * w, a * std::sqrt(a) * k * w) /
                  std::hypot(a - w * w, std::sqrt(a) * k * w));
    }
    case 5:
        return dB((w / q) / den);
    case 6:
        return dB(w * w / den);
    case 7:
        return dB(1.0 / den);
    }
    return 0.0;
}

// |P(jw)| of a real polynomial given highest power first, in double.
double polyMagnitude(const QVector<double>& p, double w)
{
    std::complex<double> sum = 0.0;
    const std::complex<double> s(0.0, w);
    for (double c : p)
        sum = sum * s + c;
    return std::abs(sum);
}

// The classical Bessel polynomials, scaled so that constant and leading coefficient are 1.
QVector<double> besselPolynomial(int order)
{
    static const QVector<QVector<double>> kClassical = {
        {1, 1}, {1, 3, 3}, {1, 6, 15, 15}, {1, 10, 45, 105, 105}};
    const QVector<double>& c = kClassical[order - 1];
    const double alpha = std::pow(c.last(), 1.0 / order);
    QVector<double> p;
    for (int i = 0; i <= order; ++i)
        p.append(c[i] * std::pow(alpha, order - i) / c.last());
    return p;
}

// Expected crossover level at w = f / f0, in double: Butterworth 1/sqrt(1 + w^2n),
// Linkwitz-Riley the square of Butterworth of half the order, Bessel from its polynomial.
// A high-pass is the low-pass at 1/w.
double expectedCrossover(int type, bool lowPass, double w)
{
    struct Row
    {
        char family;
        int order;
    };
    static const Row kRows[10] = {{'B', 1}, {'s', 1}, {'B', 2}, {'s', 2}, {'L', 2},
                                  {'B', 3}, {'s', 3}, {'B', 4}, {'s', 4}, {'L', 4}};
    const Row row = kRows[type];
    const double x = lowPass ? w : 1.0 / w;
    switch (row.family) {
    case 'B':
        return dB(1.0 / std::sqrt(1.0 + std::pow(x, 2 * row.order)));
    case 'L':
        return 2.0 * dB(1.0 / std::sqrt(1.0 + std::pow(x, row.order)));
    default:
        return dB(1.0 / polyMagnitude(besselPolynomial(row.order), x));
    }
}

} // namespace

class TestFilterMath : public QObject
{
    Q_OBJECT
private slots:
    void grid()
    {
        const QVector<double> grid = FrequencyGrid::build();
        QCOMPARE(grid.size(), 1000);
        QCOMPARE(grid.first(), 1.0);
        QVERIFY(std::abs(grid.last() - 4.598457931336633) < 1e-12);
        QVERIFY(std::abs(grid[555] - (1.0 + 555 * 3.6020599913279616 / 1000)) < 1e-12);
        // 10 Hz at the first point, just below 40 kHz at the last.
        QCOMPARE(std::pow(10.0, grid.first()), 10.0);
        QVERIFY(std::pow(10.0, grid.last()) < 39670.0 && std::pow(10.0, grid.last()) > 39669.0);
    }

    // The reference points of a +6 dB bell of Q 0.7 at 1000 Hz.
    void bellReferencePoints()
    {
        const QVector<double> grid = FrequencyGrid::build();
        Polynomial num;
        Polynomial den;
        FilterMath::peaking(1000.0f, 6.0f, 0.7f, num, den);
        const QVector<double> curve = FrequencyGrid::curve(grid, num, den);
        QCOMPARE(curve.size(), 1000);
        QVERIFY2(std::abs(curve[555] - 5.99997) < 1e-5, qPrintable(QString::number(curve[555], 'f', 6)));
        QVERIFY2(std::abs(curve[650] - 3.42679) < 1e-5, qPrintable(QString::number(curve[650], 'f', 6)));
    }

    // Every EQ type over the grid against its closed form.
    void eqTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("f0");
        QTest::addColumn<float>("q");
        QTest::addColumn<float>("gain");

        QTest::newRow("bell +6 dB") << 0 << 1000.0f << 0.7f << 6.0f;
        QTest::newRow("bell -9.5 dB narrow") << 0 << 120.0f << 4.0f << -9.5f;
        QTest::newRow("bell +12 dB wide at 20 kHz") << 0 << 20000.0f << 0.2f << 12.0f;
        QTest::newRow("notch") << 1 << 2500.0f << 20.0f << 0.0f;
        QTest::newRow("all pass") << 2 << 500.0f << 1.5f << 0.0f;
        QTest::newRow("low shelf +12 dB slope 12") << 3 << 200.0f << 12.0f << 12.0f;
        QTest::newRow("low shelf -12 dB slope 25") << 3 << 200.0f << 25.0f << -12.0f;
        QTest::newRow("high shelf +6 dB slope 3") << 4 << 8000.0f << 3.0f << 6.0f;
        QTest::newRow("high shelf -12 dB slope 25") << 4 << 8000.0f << 25.0f << -12.0f;
        QTest::newRow("band pass") << 5 << 1000.0f << 2.0f << 0.0f;
        QTest::newRow("high pass") << 6 << 80.0f << 0.7071f << 0.0f;
        QTest::newRow("low pass") << 7 << 15000.0f << 2.0f << 0.0f;
    }
    void eqTypes()
    {
        QFETCH(int, type);
        QFETCH(float, f0);
        QFETCH(float, q);
        QFETCH(float, gain);

        const QVector<double> grid = FrequencyGrid::build();
        Polynomial num;
        Polynomial den;
        FilterMath::eqBand(type, f0, q, gain, num, den);
        const QVector<double> curve = FrequencyGrid::curve(grid, num, den);
        for (int i = 0; i < grid.size(); i += 7) {
            const double f = std::pow(10.0, grid[i]);
            const double expected = expectedBand(type, f / f0, q, gain);
            if (expected < -60.0)
                continue; // deep in a notch single precision has no dB accuracy left
            QVERIFY2(std::abs(curve[i] - expected) < kTolerance,
                     qPrintable(QStringLiteral("point %1 (%2 Hz): %3, expected %4")
                                    .arg(i)
                                    .arg(f)
                                    .arg(curve[i], 0, 'f', 6)
                                    .arg(expected, 0, 'f', 6)));
        }
    }

    // Levels at the band frequency and far from it.
    void eqLandmarks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("q");
        QTest::addColumn<float>("gain");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");

        QTest::newRow("bell +6 at f0") << 0 << 0.7f << 6.0f << 1000.0 << 6.0 << kTolerance;
        QTest::newRow("bell -6 at f0") << 0 << 0.7f << -6.0f << 1000.0 << -6.0 << kTolerance;
        QTest::newRow("bell 0 dB flat") << 0 << 0.7f << 0.0f << 1300.0 << 0.0 << kTolerance;
        QTest::newRow("shelf 0 dB flat") << 3 << 12.0f << 0.0f << 700.0 << 0.0 << kTolerance;
        QTest::newRow("band pass 0 dB at f0") << 5 << 3.0f << 0.0f << 1000.0 << 0.0 << kTolerance;
        QTest::newRow("high pass -3 dB at f0") << 6 << 0.7071f << 0.0f << 1000.0 << -3.0103 << kTolerance;
        QTest::newRow("low shelf +6 at f0") << 3 << 12.0f << 12.0f << 1000.0 << 6.0 << kTolerance;
        QTest::newRow("low shelf far below") << 3 << 12.0f << 12.0f << 10.0 << 12.0 << 0.01;
        QTest::newRow("low shelf far above") << 3 << 12.0f << 12.0f << 39000.0 << 0.0 << 0.05;
        QTest::newRow("high shelf +6 at f0") << 4 << 12.0f << 12.0f << 1000.0 << 6.0 << kTolerance;
        QTest::newRow("high shelf far below") << 4 << 12.0f << 12.0f << 10.0 << 0.0 << 0.01;
        QTest::newRow("high shelf far above") << 4 << 12.0f << 12.0f << 39000.0 << 12.0 << 0.05;
    }
    void eqLandmarks()
    {
        QFETCH(int, type);
        QFETCH(float, q);
        QFETCH(float, gain);
        QFETCH(double, frequency);
        QFETCH(double, expected);
        QFETCH(double, tolerance);

        const double level = bandLevel(type, 1000.0f, q, gain, frequency);
        QVERIFY2(std::abs(level - expected) < tolerance, qPrintable(QString::number(level, 'f', 6)));
    }

    void flatBandsAndMirror()
    {
        const QVector<double> grid = FrequencyGrid::build();
        Polynomial num;
        Polynomial den;
        FilterMath::peaking(1000.0f, 6.0f, 0.7f, num, den);
        const QVector<double> boost = FrequencyGrid::curve(grid, num, den);
        FilterMath::peaking(1000.0f, -6.0f, 0.7f, num, den);
        const QVector<double> cut = FrequencyGrid::curve(grid, num, den);
        FilterMath::allPass(300.0f, 0.7f, num, den);
        const QVector<double> allPass = FrequencyGrid::curve(grid, num, den);
        FilterMath::shelf(300.0f, 0.0f, 1.2f, 0, num, den);
        const QVector<double> flatShelf = FrequencyGrid::curve(grid, num, den);
        for (int i = 0; i < grid.size(); ++i) {
            QVERIFY(std::abs(boost[i] + cut[i]) < kTolerance);
            QVERIFY(std::abs(allPass[i]) < kTolerance);
            QVERIFY(std::abs(flatShelf[i]) < kTolerance);
        }
    }

    // Every crossover type, low-pass and high-pass, over the grid against its closed form.
    void crossoverTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("lowPass");
        for (int type = 0; type < 10; ++type) {
            QTest::addRow("type %d low-pass", type) << type << true;
            QTest::addRow("type %d high-pass", type) << type << false;
        }
    }
    void crossoverTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, lowPass);

        const int f0 = 1234;
        const QVector<double> grid = FrequencyGrid::build();
        Polynomial num;
        Polynomial den;
        FilterMath::crossoverPrototype(type, f0, lowPass ? 1 : 0, num, den);
        const QVector<double> curve = FrequencyGrid::curve(grid, num, den);
        for (int i = 0; i < grid.size(); i += 5) {
            const double f = std::pow(10.0, grid[i]);
            const double expected = expectedCrossover(type, lowPass, f / f0);
            if (expected < -100.0)
                continue;
            QVERIFY2(
                std::abs(curve[i] - expected) < kTolerance,
                qPrintable(QStringLiteral("point %1: %2, expected %3").arg(i).arg(curve[i]).arg(expected)));
        }
    }

    void crossoverAtCornerFrequency_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("expected");
        QTest::newRow("Butterworth 6") << 0 << -3.0103;
        QTest::newRow("Bessel 6") << 1 << -3.0103;
        QTest::newRow("Butterworth 12") << 2 << -3.0103;
        QTest::newRow("Bessel 12") << 3 << -4.7712;
        QTest::newRow("Linkwitz-Riley 12") << 4 << -6.0206;
        QTest::newRow("Butterworth 18") << 5 << -3.0103;
        QTest::newRow("Bessel 18") << 6 << -6.2400;
        QTest::newRow("Butterworth 24") << 7 << -3.0103;
        QTest::newRow("Bessel 24") << 8 << -7.5800;
        QTest::newRow("Linkwitz-Riley 24") << 9 << -6.0206;
    }
    void crossoverAtCornerFrequency()
    {
        QFETCH(int, type);
        QFETCH(double, expected);
        // The Bessel values are known to two decimals.
        const double tolerance = (type == 6 || type == 8) ? 0.01 : kTolerance;
        for (bool lowPass : {true, false}) {
            const double level = crossoverLevel(type, 2000, lowPass, 2000.0);
            QVERIFY2(std::abs(level - expected) < tolerance, qPrintable(QString::number(level, 'f', 5)));
        }
    }

    // Coefficients written out by hand.
    void prototypesAndScaling()
    {
        Polynomial num = {1.0f, 2.0f, 3.0f};
        Polynomial den = {4.0f, 5.0f, 6.0f};
        FilterMath::scaleFrequency(num, den, 10.0f);
        QCOMPARE(num, Polynomial({0.25f, 5.0f, 75.0f}));
        QCOMPARE(den, Polynomial({1.0f, 12.5f, 150.0f}));

        num = {1.0f};
        den = {1.0f, 1.0f};
        FilterMath::scaleFrequency(num, den, 100.0f);
        QCOMPARE(num, Polynomial({100.0f}));
        QCOMPARE(den, Polynomial({1.0f, 100.0f}));

        num = {2.0f};
        den = {0.0f, 2.0f, 4.0f};
        FilterMath::normalize(num, den);
        QCOMPARE(num, Polynomial({1.0f}));
        QCOMPARE(den, Polynomial({0.0f, 1.0f, 2.0f}));

        num = {1.0f};
        den = {};
        FilterMath::normalize(num, den);
        QCOMPARE(num, Polynomial({1.0f}));

        // Bessel 3 high-pass: s^3 over the reversed low-pass polynomial.
        FilterMath::bessel(3, 1.0f, 0, num, den);
        QCOMPARE(num, Polynomial({1.0f, 0.0f, 0.0f, 0.0f}));
        QCOMPARE(den, Polynomial({1.0f, 2.466212f, 2.4328809f, 1.0f}));
        FilterMath::linkwitzRiley(4, 1.0f, 1, num, den);
        QCOMPARE(num, Polynomial({1.0f}));
        QCOMPARE(den, Polynomial({1.0f, 2.82843f, 4.0f, 2.82843f, 1.0f}));
        // Linkwitz-Riley has no odd orders; such a request is flat rather than garbage.
        FilterMath::linkwitzRiley(3, 1.0f, 1, num, den);
        QCOMPARE(num, Polynomial({1.0f}));
        QCOMPARE(den, Polynomial({1.0f}));

        // The low shelf is normalised by A, its first denominator coefficient.
        FilterMath::shelf(1.0f, 40.0f, 1.0f, 1, num, den); // A = 10, k = sqrt(2)
        QCOMPARE(den.first(), 1.0f);
        QVERIFY(std::abs(den.last() - 0.1f) < 1e-6f);
        QVERIFY(std::abs(num.last() - 10.0f) < 1e-5f);
    }

    void evaluation()
    {
        const std::complex<float> h = FilterMath::evaluateResponse({1.0f}, {1.0f, 1.0f}, 1.0f);
        QCOMPARE(h.real(), 0.5f);
        QCOMPARE(h.imag(), -0.5f);
        // s^2 + 1 at j*2: -4 + 1.
        const std::complex<float> p = FilterMath::evaluateResponse({1.0f, 0.0f, 1.0f}, {1.0f}, 2.0f);
        QCOMPARE(p.real(), -3.0f);
        QCOMPARE(p.imag(), 0.0f);
        const std::complex<float> zero = FilterMath::evaluateResponse({}, {1.0f}, 5.0f);
        QCOMPARE(zero, std::complex<float>(0.0f, 0.0f));
    }

    // The parallel map returns every point in grid order, exactly as a serial loop would.
    void parallelCurveKeepsOrder()
    {
        const QVector<double> grid = FrequencyGrid::build();
        Polynomial num;
        Polynomial den;
        FilterMath::crossoverPrototype(8, 500, 0, num, den);
        const QVector<double> curve = FrequencyGrid::curve(grid, num, den);
        const FreqsResponseItemApplier applier(num, den);
        for (int i = 0; i < grid.size(); ++i)
            QCOMPARE(curve[i], applier(grid[i]));
    }
};

ZOR_TEST_MAIN(TestFilterMath)
#include "tst_filtermath.moc"
