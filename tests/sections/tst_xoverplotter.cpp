#include "PlotTestHelpers.h"
#include "TestMain.h"
#include "mixer/data/IXOverDataListener.h"
#include "qcustomplot.h"
#include "sections/IXOverSumListener.h"
#include "sections/QCPItemDragger.h"
#include "sections/XOverPlotter.h"
#include "sections/data/FreqsResponseItemApplier.h"
#include "sections/data/XOverData.h"

#include <cmath>

using zortest::dragTo;
using zortest::pressAt;
using zortest::releaseAt;

namespace {

// Stands in for the crossover controller: stores a dragged frequency, records it and
// refreshes the filter, as the controller does.
class RecordingXOverController : public IXOverDataListener
{
public:
    XOverData* data = nullptr;
    XOverPlotter* plotter = nullptr;
    // One entry per setFrequency call, in call order, so tests read the latest drag result with
    // last().
    QVector<QPair<int, int>> frequencies; // filter, hz

    void setFrequency(int filter, int hz, bool send) override
    {
        // The plotter must ask for sending on every drag update it reports.
        QVERIFY(send);
        frequencies.append({filter, hz});
        // The value is stored before refreshFilter runs because the refresh reads the filter from
        // the data, as offEndDeactivates relies on.
        data->setFrequency(filter, hz);
        plotter->refreshFilter(filter);
    }
    void setFilterType(int, int, bool) override {}
    void setIsSumEnable(int, bool, bool) override {}
    void onInputLinkChanged(bool) override {}
    void onOutputLinkChanged(bool) override {}
};

class RecordingSumListener : public IXOverSumListener
{
public:
    // Each entry is one full curve reported for that output, so size() counts notifications and
    // last() is the current sum.
    QVector<QVector<double>> output1;
    QVector<QVector<double>> output2;
    void onOutput1XOverSumChanged(const QVector<double>& curve) override { output1.append(curve); }
    void onOutput2XOverSumChanged(const QVector<double>& curve) override { output2.append(curve); }
};

// Builds one filter's response on the plotter's grid with the same prototype and applier, so tests
// can compare with exact equality; the prototype takes 1 for low-pass and 0 for high-pass.
QVector<double> expectedCurve(const QVector<double>& grid, int type, int hz, bool lowPass)
{
    FilterMath::Polynomial num;
    FilterMath::Polynomial den;
    FilterMath::crossoverPrototype(type, hz, lowPass ? 1 : 0, num, den);
    QVector<double> curve;
    const FreqsResponseItemApplier applier(num, den);
    for (double x : grid)
        curve.append(applier(x));
    return curve;
}

} // namespace

class TestXOverPlotter : public QObject
{
    Q_OBJECT

    std::unique_ptr<QCustomPlot> m_plot;
    XOverData m_data;
    RecordingXOverController m_controller;
    RecordingSumListener m_sums;
    std::unique_ptr<XOverPlotter> m_plotter;

    // Pixel positions depend on the layout, which init makes current with an immediate replot.
    QPointF markerPixel(int filter) const { return m_plotter->marker(filter)->position->pixelPosition(); }
    // Inside the marker's triangle: the high-passes have their corner at the top left,
    // the low-passes at the top right.
    QPointF grabPoint(int filter) const
    {
        // The 6 px goes left of a high-pass anchor and right of a low-pass one, always upward, so
        // the press lands inside the triangle.
        return markerPixel(filter) + QPointF(filter % 2 == 0 ? -6 : 6, -6);
    }
    void refreshAll()
    {
        // Each refreshFilter call reports its output's sum once, so a full refresh yields two
        // curves per output.
        for (int i = 0; i < XOverPlotter::kFilterCount; ++i)
            m_plotter->refreshFilter(i);
    }

private slots:
    // Registers the pointer type with Qt's meta-type system once, before any test runs.
    void initTestCase() { qRegisterMetaType<const QCPItemPosition*>(); }
    void init()
    {
        m_plot = zortest::makeShownPlot(QSize(900, 400));
        // The record is a member that outlives each test, so it is reset rather than rebuilt; the
        // controller and listener are reassigned to clear their recordings.
        m_data.reset();
        m_controller = RecordingXOverController();
        m_sums = RecordingSumListener();
        m_plotter.reset(new XOverPlotter(m_plot.get(), &m_data));
        m_plotter->setController(&m_controller);
        m_plotter->setSumListener(&m_sums);
        // The back-pointers are set after the plotter exists so setFrequency writes into this
        // test's data and refreshes this plotter.
        m_controller.data = &m_data;
        m_controller.plotter = m_plotter.get();
        m_plot->replot(QCustomPlot::rpImmediateRefresh);
    }
    void cleanup()
    {
        m_plotter.reset();
        m_plot.reset();
    }

    void allOff()
    {
        refreshAll();
        QVERIFY(!m_plotter->outputGraph(0)->visible());
        QVERIFY(!m_plotter->outputGraph(1)->visible());
        // Four refreshes give two sums per output; with every filter off each sum is 1000 zeros,
        // i.e. 0 dB at every grid point.
        QCOMPARE(m_sums.output1.size(), 2);
        QCOMPARE(m_sums.output2.size(), 2);
        QCOMPARE(m_sums.output1.last(), QVector<double>(1000, 0.0));
        QCOMPARE(m_sums.output2.last(), QVector<double>(1000, 0.0));
        // The ranges stay fixed instead of fitting the curves: -50..10 dB, and an x axis in log10
        // Hz reaching 40000 Hz.
        QCOMPARE(m_plot->yAxis2->range(), QCPRange(-50, 10));
        QCOMPARE(m_plot->xAxis->range().upper, std::log10(40000.0));
        // Output 1 markers on the +2 dB row, output 2 on the 0 dB row.
        const double rows[] = {2, 2, 0, 0};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(m_plotter->marker(i)->position->value(), rows[i]);
    }

    // An output's curve is its two filters in series: their levels add in dB.
    void outputSum()
    {
        // Type 9 on both output 1 filters at 1000 Hz forms a crossover pair while output 2 stays
        // off.
        m_data.setFilterType(0, 9);
        m_data.setFilterType(1, 9);
        m_data.setFrequency(0, 1000);
        m_data.setFrequency(1, 1000);
        refreshAll();
        const QVector<double>& grid = m_plotter->grid();
        const QVector<double> hp = expectedCurve(grid, 9, 1000, false);
        const QVector<double> lp = expectedCurve(grid, 9, 1000, true);
        QCOMPARE(m_plotter->filterCurve(0), hp);
        QCOMPARE(m_plotter->filterCurve(1), lp);
        for (int i = 0; i < grid.size(); ++i)
            QCOMPARE(m_sums.output1.last()[i], hp[i] + lp[i]);
        QVERIFY(m_plotter->outputGraph(0)->visible());
        QVERIFY(!m_plotter->outputGraph(1)->visible());
        QCOMPARE(m_plotter->outputGraph(0)->channelFillGraph(), m_plot->graph(0));
        // At the crossover frequency each L-R 24 filter gives -6.02 dB.
        FilterMath::Polynomial num;
        FilterMath::Polynomial den;
        FilterMath::crossoverPrototype(9, 1000, 0, num, den);
        // Grid x is log10 of frequency, so 3.0 is 1000 Hz; two -6.0206 dB values give the -12.0412
        // dB checked within 1e-3.
        const double hpAtF0 = FreqsResponseItemApplier(num, den)(3.0);
        FilterMath::crossoverPrototype(9, 1000, 1, num, den);
        const double lpAtF0 = FreqsResponseItemApplier(num, den)(3.0);
        QVERIFY(std::abs(hpAtF0 + lpAtF0 + 12.0412) < 1e-3);
    }

    // A filter found at its off end is made inactive and counts 0 dB.
    void offEndDeactivates()
    {
        // Type 2 at 19 Hz with the flag forced on: the refresh must clear the flag and report a
        // flat 0 dB sum.
        m_data.setFilterType(0, 2);
        m_data.setFrequency(0, 19);
        m_data.setIsSumEnable(0, true);
        m_plotter->refreshFilter(0);
        QVERIFY(!m_data.isSumEnable(0));
        QCOMPARE(m_sums.output1.last(), QVector<double>(1000, 0.0));
        // Output 2's low-pass at 20001 Hz is likewise turned off by its own refresh.
        m_data.setFrequency(3, 20001);
        m_data.setIsSumEnable(3, true);
        m_plotter->refreshFilter(3);
        QVERIFY(!m_data.isSumEnable(3));
        QCOMPARE(m_sums.output2.last(), QVector<double>(1000, 0.0));
    }

    // Dragging a marker to an end sets the frequency each filter type allows there.
    void dragToEnds_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("toLeft");
        QTest::addColumn<int>("expectedHz");
        QTest::addColumn<bool>("active");

        // A high-pass turns off only at the left end (19 Hz) and a low-pass only at the right end
        // (20001 Hz); the opposite end gives the last active value, 20000 or 20 Hz.
        QTest::newRow("output 1 high-pass far left") << 0 << true << 19 << false;
        QTest::newRow("output 1 high-pass far right") << 0 << false << 20000 << true;
        QTest::newRow("output 1 low-pass far left") << 1 << true << 20 << true;
        QTest::newRow("output 1 low-pass far right") << 1 << false << 20001 << false;
        QTest::newRow("output 2 high-pass far right") << 2 << false << 20000 << true;
        QTest::newRow("output 2 low-pass far left") << 3 << true << 20 << true;
    }
    void dragToEnds()
    {
        QFETCH(int, filter);
        QFETCH(bool, toLeft);
        QFETCH(int, expectedHz);
        QFETCH(bool, active);

        // Every filter active first, apart from each other.
        const int start[] = {100, 3000, 400, 10000};
        for (int i = 0; i < 4; ++i)
            m_data.setFrequency(i, start[i]);
        refreshAll();
        const QPointF from = grabPoint(filter);
        const double rowY = markerPixel(filter).y();
        // The target is 80 px below the press and 2 px inside the plot edge; the vertical part
        // must be ignored and the edge must map to the end frequency.
        const QPointF to(toLeft ? 2 : m_plot->width() - 2, from.y() + 80);
        dragTo(m_plot.get(), Qt::LeftButton, from, to);
        QVERIFY(!m_controller.frequencies.isEmpty());
        QCOMPARE(m_controller.frequencies.last(), qMakePair(filter, expectedHz));
        QCOMPARE(m_data.isSumEnable(filter), active);
        // The marker moved sideways only, on its row.
        QCOMPARE(markerPixel(filter).y(), rowY);
    }

    // Dragging the output 1 high-pass off leaves output 1's curve equal to its low-pass.
    void highPassDraggedOff()
    {
        m_data.setFrequency(0, 1000);
        m_data.setFrequency(1, 5000);
        refreshAll();
        // Dragging to x = 0 pushes the high-pass to 19 Hz, which is off, so output 1's sum becomes
        // the reset type-0 low-pass at 5000 Hz alone.
        dragTo(m_plot.get(), Qt::LeftButton, grabPoint(0), QPointF(0, markerPixel(0).y()));
        QCOMPARE(m_data.frequency(0), 19);
        QCOMPARE(m_sums.output1.last(), expectedCurve(m_plotter->grid(), 0, 5000, true));
        QVERIFY(m_plotter->outputGraph(0)->visible());
    }

    void linkingHidesOutput2()
    {
        const int start[] = {100, 3000, 400, 10000};
        for (int i = 0; i < 4; ++i)
            m_data.setFrequency(i, start[i]);
        refreshAll();
        // Linking hides output 2's markers and curve but keeps output 1's markers.
        m_plotter->setOutputLinked(true);
        QVERIFY(!m_plotter->marker(2)->visible());
        QVERIFY(!m_plotter->marker(3)->visible());
        QVERIFY(m_plotter->marker(0)->visible());
        QVERIFY(!m_plotter->outputGraph(1)->visible());
        // A press where only a hidden marker lies drags nothing.
        m_controller.frequencies.clear();
        dragTo(m_plot.get(), Qt::LeftButton, grabPoint(2), QPointF(100, 200));
        QVERIFY(m_controller.frequencies.isEmpty());

        m_plotter->setOutputLinked(false);
        QVERIFY(m_plotter->marker(2)->visible());
        QVERIFY(m_plotter->outputGraph(1)->visible());
        // Once unlinked, the same press reaches filter 2 again.
        dragTo(m_plot.get(), Qt::LeftButton, grabPoint(2), QPointF(100, 200));
        QVERIFY(!m_controller.frequencies.isEmpty());
        QCOMPARE(m_controller.frequencies.last().first, 2);
    }
};

ZOR_TEST_MAIN(TestXOverPlotter)
#include "tst_xoverplotter.moc"
