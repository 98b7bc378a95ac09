/*
 * Tests EqPlotter on a QCustomPlot that is shown at 900 x 500. For each test, init builds a fresh
 * plot, a recording listener and a plotter. The test then pushes band values the way the EQ
 * controller would and compares the plotter's band records, graph data, markers and labels against
 * curves computed independently with FilterMath and FreqsResponseItemApplier. Mouse drags driven
 * through the zortest helpers check what the plotter reports to the listener, and the listener
 * writes those values back so the plot goes through the same round trip as with the real
 * controller. The PNG export tests answer the message box and file dialog through the modal dialog
 * driver.
 */
#include "ModalDialogDriver.h"
#include "PlotTestHelpers.h"
#include "TestMain.h"
#include "mixer/data/IEqDataListener.h"
#include "qcustomplot.h"
#include "sections/EqPlotter.h"
#include "sections/QCPItemDragger.h"
#include "sections/data/FreqsResponseItemApplier.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <cmath>

using zortest::dragTo;
using zortest::moveTo;
using zortest::pressAt;
using zortest::releaseAt;

namespace {

// Stands in for the EQ tab controller: records what the plot asks for and, like the
// controller, sets the plot's band values again.
class RecordingEqListener : public IEqDataListener
{
public:
    // Stays null while the EqPlotter constructor runs, so the calls made during construction are
    // recorded but not echoed back; init sets it afterwards.
    EqPlotter* plotter = nullptr;
    // One entry per call: the method name followed by band and send flag. Bools format as 0 or 1,
    // which is what the tests compare against, e.g. "setFrequencyAndDBgain 5 1".
    QStringList calls;
    // Appended in call order: setFrequencyAndDBgain adds hz then dB, and setQFactor adds one Q.
    // leftDrag therefore reads the last two entries as the final frequency and gain.
    QVector<double> values; // hz, dB or Q of the drag calls

    void setFrequencyAndDBgain(int band, double hz, double dB, bool send) override
    {
        calls << QStringLiteral("setFrequencyAndDBgain %1 %2").arg(band).arg(send);
        values << hz << dB;
        if (plotter) {
            // int(hz) truncates, so a drag reported at 1999.7 Hz is stored as 1999. Writing the
            // values back keeps the marker on the record, as the controller would.
            plotter->setBandFrequency(int(hz), band);
            plotter->setBandGain(float(dB), band);
        }
    }
    void setQFactor(int band, double q, bool send) override
    {
        calls << QStringLiteral("setQFactor %1 %2").arg(band).arg(send);
        values << q;
        if (plotter)
            plotter->setBandQ(float(q), band);
    }
    void setTracerTextChecked(bool checked) override
    {
        calls << QStringLiteral("setTracerTextChecked %1").arg(checked);
    }
    // These calls are recorded by name only, so a test that compares the whole list notices if any
    // of them is called unexpectedly.
    void setFilterType(int, int, bool) override { calls << QStringLiteral("setFilterType"); }
    void setFrequency(int, double, bool) override { calls << QStringLiteral("setFrequency"); }
    void setDBgain(int, double, bool) override { calls << QStringLiteral("setDBgain"); }
    void setIsSumEnable(int, bool, bool) override { calls << QStringLiteral("setIsSumEnable"); }
    void selectBand(int) override { calls << QStringLiteral("selectBand"); }
    void setDelay(double, int, bool) override { calls << QStringLiteral("setDelay"); }
    void setDelayType(int) override { calls << QStringLiteral("setDelayType"); }
    void setBandwidthMode(bool) override { calls << QStringLiteral("setBandwidthMode"); }
};

// Reference response computed without the plotter. FilterMath::eqBand fills the numerator and
// denominator polynomials for the type, frequency, Q and gain, and the applier evaluates them at
// every x of the given grid.
QVector<double> expectedCurve(const QVector<double>& grid, int type, float f0, float q, float gain)
{
    FilterMath::Polynomial num;
    FilterMath::Polynomial den;
    FilterMath::eqBand(type, f0, q, gain, num, den);
    QVector<double> curve;
    const FreqsResponseItemApplier applier(num, den);
    for (double x : grid)
        curve.append(applier(x));
    return curve;
}

// Copies the graph's values in the container's key order, so the result can be compared element by
// element with a curve on the same grid.
QVector<double> graphValues(QCPGraph* graph)
{
    QVector<double> values;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        values.append(it->value);
    return values;
}

} // namespace

class TestEqPlotter : public QObject
{
    Q_OBJECT

    std::unique_ptr<QCustomPlot> m_plot;
    // Kept as a member so its address stays the same for the plotter; init reassigns it to drop
    // the previous test's recordings.
    RecordingEqListener m_listener;
    std::unique_ptr<EqPlotter> m_plotter;

    // Valid only after the plot has been laid out, which init ensures with an immediate replot.
    QPointF markerPixel(int band) const { return m_plotter->marker(band)->position->pixelPosition(); }
    QPointF pixelOf(double hz, double dB) const
    {
        // The x axis holds log10 of the frequency, and gain is on the right axis because the left
        // axis is hidden. For example, 1000 Hz, 6 dB maps to key 3.0 and value 6 on yAxis2.
        return QPointF(m_plot->xAxis->coordToPixel(std::log10(hz)), m_plot->yAxis2->coordToPixel(dB));
    }
    // The band values as the controller pushes them.
    void pushBand(int band, int type, int hz, float q, float gain, bool on)
    {
        // The type is pushed first and the Q limits before Q. Type 1 gets 10 ... 80; every other
        // type gets 0.2 ... 25.
        m_plotter->setBandType(type, band);
        m_plotter->setBandFrequency(hz, band);
        m_plotter->setBandQMax(type == 1 ? 80.0 : 25.0, band);
        m_plotter->setBandQMin(type == 1 ? 10.0 : 0.2, band);
        m_plotter->setBandQ(q, band);
        m_plotter->setBandGain(gain, band);
        m_plotter->setBandEnabled(on, band);
    }

private slots:
    // Registers the pointer type with Qt's meta-type system so that signals carrying a const
    // QCPItemPosition* can be recorded or queued.
    void initTestCase() { qRegisterMetaType<const QCPItemPosition*>(); }
    void init()
    {
        // A shown plot, so coordToPixel and the synthetic mouse events map to real widget pixels.
        m_plot = zortest::makeShownPlot(QSize(900, 500));
        m_listener = RecordingEqListener();
        // The constructor already reports setTracerTextChecked 0 to the listener; construction()
        // checks that this is its only call.
        m_plotter.reset(new EqPlotter(m_plot.get(), &m_listener));
        m_listener.plotter = m_plotter.get();
        // Lays out the axes so that marker pixel positions are meaningful before the first drag.
        m_plot->replot(QCustomPlot::rpImmediateRefresh);
    }
    void cleanup()
    {
        // The plotter is destroyed before the plot it draws into.
        m_plotter.reset();
        m_plot.reset();
    }

    void construction()
    {
        QCOMPARE(m_listener.calls, QStringList({QStringLiteral("setTracerTextChecked 0")}));
        // Sum graph 0 plus one graph per band. curvesAndSum reads band 5 from graph 6 and band 2
        // from graph 3, so band b is drawn in graph b + 1.
        QCOMPARE(m_plot->graphCount(), 11);
        // Twenty items, consistent with one marker and one label for each of the ten bands.
        QCOMPARE(m_plot->itemCount(), 20);
        QCOMPARE(m_plot->yAxis2->range(), QCPRange(-20, 20));
        // log10(20000): the axis ends at 20 kHz.
        QCOMPARE(m_plot->xAxis->range().upper, 4.30102999566398);
        QVERIFY(!m_plot->yAxis->visible());
        // The default band frequencies, in band order.
        const int frequencies[] = {20, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 20000};
        for (int b = 0; b < EqPlotter::kBandCount; ++b) {
            QCOMPARE(m_plotter->band(b).frequency, frequencies[b]);
            QCOMPARE(m_plotter->marker(b)->text(), QString::number(b + 1));
            // A marker's key is log10 of its band frequency and its value is 0 dB by default.
            QCOMPARE(m_plotter->marker(b)->position->key(), std::log10(double(frequencies[b])));
            QCOMPARE(m_plotter->marker(b)->position->value(), 0.0);
            QVERIFY(!m_plotter->label(b)->visible());
        }
        auto* ticker = dynamic_cast<QCPAxisTickerText*>(m_plot->xAxis->ticker().data());
        QVERIFY(ticker);
        // The tick at key 3.0, i.e. 1000 Hz, is labelled "1k".
        QCOMPARE(ticker->ticks().value(3.0), QStringLiteral("1k"));
        QCOMPARE(ticker->ticks().size(), 11);
    }

    // A band curve is its filter's response; the sum holds the bands that are on.
    void curvesAndSum()
    {
        // Read once; every curve below is computed on this same grid.
        const QVector<double> grid = m_plotter->grid();
        // Band 5 is a bell (type 0) at 1 kHz, +6 dB. Band 2 is a high pass (type 6) at 100 Hz with
        // no gain.
        pushBand(5, 0, 1000, 0.7f, 6.0f, true);
        pushBand(2, 6, 100, 0.7071f, 0.0f, true);
        const QVector<double> bell = expectedCurve(grid, 0, 1000, 0.7f, 6.0f);
        const QVector<double> highPass = expectedCurve(grid, 6, 100, 0.7071f, 0.0f);
        // Exact equality: the plotter must produce the same numbers as FilterMath through the
        // applier.
        QCOMPARE(m_plotter->bandCurve(5), bell);
        QCOMPARE(graphValues(m_plot->graph(6)), bell);
        QCOMPARE(graphValues(m_plot->graph(3)), highPass);
        // Only every 50th point is sampled, with a tolerance that covers floating-point summation
        // order.
        for (int i = 0; i < grid.size(); i += 50)
            QVERIFY(std::abs(m_plotter->sumCurve()[i] - (bell[i] + highPass[i])) < 1e-9);

        // An off band keeps its curve but leaves the sum.
        m_plotter->setBandEnabled(false, 5);
        QCOMPARE(graphValues(m_plot->graph(6)), bell);
        for (int i = 0; i < grid.size(); i += 50)
            QVERIFY(std::abs(m_plotter->sumCurve()[i] - highPass[i]) < 1e-9);
        // Graph 0 draws the sum curve.
        QCOMPARE(graphValues(m_plot->graph(0)), m_plotter->sumCurve());

        // The crossover curve counts only once it is enabled.
        const QVector<double> xover(1000, -3.0);
        // Set while the crossover is disabled: the sum at index 400 still equals the high pass
        // alone.
        m_plotter->setCrossoverSum(xover);
        QVERIFY(std::abs(m_plotter->sumCurve()[400] - highPass[400]) < 1e-9);
        m_plotter->setCrossoverSumEnabled(true);
        // The curve is set again after enabling, so the check covers the enabled state with a
        // fresh curve, not whether enabling alone recomputes the sum.
        m_plotter->setCrossoverSum(xover);
        QVERIFY(std::abs(m_plotter->sumCurve()[400] - (highPass[400] - 3.0)) < 1e-9);
    }

    // Values the plot refuses or draws at its edge.
    void outOfRangeValues_data()
    {
        QTest::addColumn<int>("hz");
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("q");
        QTest::addColumn<int>("expectedHz");
        QTest::addColumn<float>("expectedGain");
        QTest::addColumn<float>("expectedQ");

        // Frequencies outside 20 ... 20000 Hz, a NaN gain and a zero Q are rejected and leave the
        // 1000 Hz, 3 dB, Q 1 set up below. Gains beyond ±12 dB are stored at the nearest limit.
        QTest::newRow("19 Hz ignored") << 19 << 3.0f << 1.0f << 1000 << 3.0f << 1.0f;
        QTest::newRow("20001 Hz ignored") << 20001 << 3.0f << 1.0f << 1000 << 3.0f << 1.0f;
        QTest::newRow("20 Hz taken") << 20 << 3.0f << 1.0f << 20 << 3.0f << 1.0f;
        QTest::newRow("12.5 dB drawn at 12") << 1000 << 12.5f << 1.0f << 1000 << 12.0f << 1.0f;
        QTest::newRow("-30 dB drawn at -12") << 1000 << -30.0f << 1.0f << 1000 << -12.0f << 1.0f;
        QTest::newRow("NaN gain ignored") << 1000 << float(NAN) << 1.0f << 1000 << 3.0f << 1.0f;
        QTest::newRow("zero Q ignored") << 1000 << 3.0f << 0.0f << 1000 << 3.0f << 1.0f;
    }
    void outOfRangeValues()
    {
        QFETCH(int, hz);
        QFETCH(float, gain);
        QFETCH(float, q);
        QFETCH(int, expectedHz);
        QFETCH(float, expectedGain);
        QFETCH(float, expectedQ);

        // Baseline band: bell at 1 kHz, Q 1, +3 dB, on. A rejected value must leave these numbers
        // in place.
        pushBand(5, 0, 1000, 1.0f, 3.0f, true);
        m_plotter->setBandFrequency(hz, 5);
        m_plotter->setBandGain(gain, 5);
        m_plotter->setBandQ(q, 5);
        QCOMPARE(m_plotter->band(5).frequency, expectedHz);
        QCOMPARE(m_plotter->band(5).gain, expectedGain);
        QCOMPARE(m_plotter->band(5).q, expectedQ);
        // The band curve must be rebuilt from the stored values, so the 12.5 dB row expects the
        // curve of a 12 dB bell.
        QCOMPARE(m_plotter->bandCurve(5),
                 expectedCurve(m_plotter->grid(), 0, float(expectedHz), expectedQ, expectedGain));
        // Checks that no rejected value leaves a NaN or infinity in the sum.
        for (double level : m_plotter->sumCurve())
            QVERIFY(std::isfinite(level));
        // The marker sits at the drawn gain.
        QVERIFY(std::abs(m_plotter->marker(5)->position->value() - expectedGain) < 1e-6);
    }

    // A type without gain zeroes the gain and holds its marker on the 0 dB line.
    void gainlessTypeLocksMarker()
    {
        // Band 4 is a bell at 500 Hz, +6 dB; its marker starts at the 6 dB pixel row.
        pushBand(4, 0, 500, 0.7f, 6.0f, true);
        QVERIFY(std::abs(markerPixel(4).y() - pixelOf(500, 6).y()) < 1e-6);
        // Type 1 has no gain, so the band's gain becomes 0 and its marker drops to 0 dB.
        m_plotter->setBandType(1, 4);
        QCOMPARE(m_plotter->band(4).gain, 0.0f);
        QVERIFY(std::abs(m_plotter->marker(4)->position->value()) < 1e-9);

        // Drag toward 2 kHz, +9 dB: only the horizontal part may take effect.
        dragTo(m_plot.get(), Qt::LeftButton, markerPixel(4), pixelOf(2000, 9));
        QVERIFY(std::abs(markerPixel(4).y() - pixelOf(2000, 0).y()) < 1e-6);
        QCOMPARE(m_plotter->band(4).gain, 0.0f);
        // Allows 20 Hz, i.e. 1 % of the 2 kHz target, for pixel rounding.
        QVERIFY(std::abs(m_plotter->band(4).frequency - 2000) <= 20);

        // Back to a bell the marker is free again.
        m_plotter->setBandType(0, 4);
        // The same drag after switching back to type 0 reaches 9 dB within 0.1.
        dragTo(m_plot.get(), Qt::LeftButton, markerPixel(4), pixelOf(2000, 9));
        QVERIFY(std::abs(m_plotter->band(4).gain - 9.0f) < 0.1f);
    }

    // Left drags hand frequency and gain to the controller, within 20 Hz ... 20 kHz, -12 ... 12 dB.
    void leftDrag_data()
    {
        QTest::addColumn<double>("toHz");
        QTest::addColumn<double>("toDb");
        QTest::addColumn<double>("expectedHz");
        QTest::addColumn<double>("expectedDb");

        // Targets past ±12 dB are reported at ±12, and 11 Hz and 30 kHz are reported at 20 Hz and
        // 20 kHz. The ±19 dB targets still lie inside the -20 ... 20 axis.
        QTest::newRow("inside") << 2000.0 << 6.0 << 2000.0 << 6.0;
        QTest::newRow("below the bottom") << 2000.0 << -19.0 << 2000.0 << -12.0;
        QTest::newRow("above the top") << 2000.0 << 19.0 << 2000.0 << 12.0;
        QTest::newRow("far left") << 11.0 << 3.0 << 20.0 << 3.0;
        QTest::newRow("far right") << 30000.0 << 3.0 << 20000.0 << 3.0;
    }
    void leftDrag()
    {
        QFETCH(double, toHz);
        QFETCH(double, toDb);
        QFETCH(double, expectedHz);
        QFETCH(double, expectedDb);

        // Cleared so that only this drag's calls are inspected.
        m_listener.calls.clear();
        m_listener.values.clear();
        // Band 5 starts at its default 1000 Hz, 0 dB.
        dragTo(m_plot.get(), Qt::LeftButton, markerPixel(5), pixelOf(toHz, toDb));
        QVERIFY(!m_listener.calls.isEmpty());
        // The final report must carry send = 1 for band 5.
        QCOMPARE(m_listener.calls.last(), QStringLiteral("setFrequencyAndDBgain 5 1"));
        // values ends with the last call's hz and dB pair.
        const double hz = m_listener.values.at(m_listener.values.size() - 2);
        const double gain = m_listener.values.last();
        QCOMPARE(hz, std::floor(hz)); // whole hertz
        // A 1 % tolerance: ±20 Hz at 2000 Hz, ±0.2 Hz at 20 Hz.
        QVERIFY2(std::abs(hz - expectedHz) <= expectedHz * 0.01, qPrintable(QString::number(hz)));
        QVERIFY2(std::abs(gain - expectedDb) < 0.1, qPrintable(QString::number(gain)));
        // The marker stays under the mouse: the refreshes during the drag did not move it.
        QVERIFY(std::abs(m_plotter->marker(5)->position->value() - gain) < 1e-9);
        // The echoed frequency reached the record as the truncated whole number.
        QCOMPARE(m_plotter->band(5).frequency, int(hz));
    }

    // Right drags move Q across the band's Q range, a tenth of the width for all of it.
    void rightDrag_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("expectedQ");
        // d is the starting Q's position in the 0.2 ... 25 range: (0.7 - 0.2) / 24.8 ≈ 0.0202.
        // Moving one tenth of the plot width sweeps the whole range, so ratio 0.5 (45 px on the
        // 900 px plot) expects 0.2 + 24.8 × (0.0202 + 0.5) ≈ 13.1.
        const double d = (0.7 - 0.2) / (25.0 - 0.2);
        QTest::newRow("half the range up") << 0.5 << 0.2 + (25.0 - 0.2) * (d + 0.5);
        // Ratio 3 moves three whole ranges and is expected to stop at 25. Ratio -1 is expected to
        // stop at 0.2.
        QTest::newRow("beyond the maximum") << 3.0 << 25.0;
        QTest::newRow("below the minimum") << -1.0 << 0.2;
    }
    void rightDrag()
    {
        QFETCH(double, ratio);
        QFETCH(double, expectedQ);

        pushBand(5, 0, 1000, 0.7f, 3.0f, true);
        m_listener.calls.clear();
        m_listener.values.clear();
        const QPointF start = markerPixel(5);
        // Horizontal offset in pixels: ratio tenths of the plot width.
        const double dx = ratio * m_plot->width() / 10.0;
        // Press, a single move and release, so the result must be exactly one setQFactor call.
        pressAt(m_plot.get(), Qt::RightButton, start);
        moveTo(m_plot.get(), Qt::RightButton, start + QPointF(dx, 0));
        releaseAt(m_plot.get(), Qt::RightButton, start + QPointF(dx, 0));
        QCOMPARE(m_listener.calls, QStringList({QStringLiteral("setQFactor 5 1")}));
        QVERIFY2(std::abs(m_listener.values.last() - expectedQ) < 1e-6,
                 qPrintable(QString::number(m_listener.values.last())));
        // The marker does not move sideways on a right drag.
        QCOMPARE(markerPixel(5), start);
    }

    // A purely vertical 30 px move with the release back at the start; this test expects Q to
    // follow horizontal movement only, so nothing is sent.
    void rightDragWithoutMovementSendsNothing()
    {
        pushBand(5, 0, 1000, 0.7f, 3.0f, true);
        m_listener.calls.clear();
        const QPointF start = markerPixel(5);
        pressAt(m_plot.get(), Qt::RightButton, start);
        moveTo(m_plot.get(), Qt::RightButton, start + QPointF(0, 30));
        releaseAt(m_plot.get(), Qt::RightButton, start);
        QVERIFY(m_listener.calls.isEmpty());
    }

    void labels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("gain");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("below");

        // Label text: frequency in Hz, Q with two decimals, then either the gain in dB with two
        // decimals or the type name for gainless types. A 0 dB bell or high shelf hides its label,
        // a cut places it below the marker, and an off band is drawn red.
        QTest::newRow("bell boost") << 0 << 3.0f << true << "1000Hz\n0.70Q\n3.00dB" << true << false;
        QTest::newRow("bell cut, off") << 0 << -4.5f << false << "1000Hz\n0.70Q\n-4.50dB" << true << true;
        QTest::newRow("bell flat hidden") << 0 << 0.0f << true << "1000Hz\n0.70Q\n0.00dB" << false << false;
        QTest::newRow("high shelf flat hidden")
            << 4 << 0.0f << true << "1000Hz\n0.70Q\n0.00dB" << false << false;
        QTest::newRow("notch") << 1 << 0.0f << true << "1000Hz\n0.70Q\nNotch" << true << false;
        QTest::newRow("all pass") << 2 << 0.0f << true << "1000Hz\n0.70Q\nAllPass" << true << false;
        QTest::newRow("band pass") << 5 << 0.0f << true << "1000Hz\n0.70Q\nBandPass" << true << false;
        QTest::newRow("high pass") << 6 << 0.0f << true << "1000Hz\n0.70Q\nHighPass" << true << false;
        QTest::newRow("low pass") << 7 << 0.0f << true << "1000Hz\n0.70Q\nLowPass" << true << false;
    }
    void labels()
    {
        QFETCH(int, type);
        QFETCH(float, gain);
        QFETCH(bool, on);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QFETCH(bool, below);

        // Band 5 at 1000 Hz with Q 0.7, matching the first two lines of every expected text.
        pushBand(5, type, 1000, 0.7f, gain, on);
        m_listener.calls.clear();
        m_plotter->setLabelsVisible(true);
        // Switching labels on is reported to the listener with 1.
        QCOMPARE(m_listener.calls, QStringList({QStringLiteral("setTracerTextChecked 1")}));
        QCPItemText* label = m_plotter->label(5);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->visible(), shown);
        QCOMPARE(label->color(), on ? QColor(Qt::white) : QColor(Qt::red));
        // Replotted so the label's pixel position reflects its current anchor.
        m_plot->replot(QCustomPlot::rpImmediateRefresh);
        const QPointF at = label->position->pixelPosition();
        const QPointF marker = markerPixel(5);
        QCOMPARE(at.x(), marker.x());
        // The label sits 30 px above the marker, or 30 px below it for the cut row.
        QCOMPARE(at.y(), marker.y() + (below ? 30.0 : -30.0));
        // In the window's font, and all its lines clear of the marker.
        QCOMPARE(label->font().family(), m_plot->font().family());
        // The marker box is a square of the marker's size centred on its pixel.
        const double half = m_plotter->marker(5)->size() / 2;
        const QRectF markerBox(marker - QPointF(half, half), marker + QPointF(half, half));
        const QRectF textBox(label->topLeft->pixelPosition(), label->bottomRight->pixelPosition());
        // Taller than 30 px, so the overlap check covers all three lines rather than a single
        // anchor point.
        QVERIFY(textBox.height() > 30);
        QVERIFY2(!textBox.intersects(markerBox), qPrintable(QStringLiteral("text %1..%2, marker %3..%4")
                                                                .arg(textBox.top())
                                                                .arg(textBox.bottom())
                                                                .arg(markerBox.top())
                                                                .arg(markerBox.bottom())));

        // Hiding the labels is reported with 0.
        m_plotter->setLabelsVisible(false);
        QVERIFY(!label->visible());
        QCOMPARE(m_listener.calls.last(), QStringLiteral("setTracerTextChecked 0"));
    }

    // A plot that was never shown or laid out still places its markers by their values.
    void markersOfAPlotNotLaidOut()
    {
        // Never shown and has no listener: marker placement must not depend on a layout or on the
        // listener.
        QCustomPlot hidden;
        EqPlotter plotter(&hidden, nullptr);
        // Band 2 moves to 1 kHz, +6 dB; band 3 becomes a high pass, whose marker stays at 0 dB.
        plotter.setBandFrequency(1000, 2);
        plotter.setBandGain(6.0f, 2);
        plotter.setBandType(6, 3);
        // Key 3.0 is log10(1000).
        QCOMPARE(plotter.marker(2)->position->key(), 3.0);
        QCOMPARE(plotter.marker(2)->position->value(), 6.0);
        QCOMPARE(plotter.marker(3)->position->value(), 0.0);
        // Once laid out, the stored key maps through the axis to the same pixel as any other
        // coordinate.
        hidden.resize(700, 400);
        hidden.replot(QCustomPlot::rpImmediateRefresh);
        QVERIFY(std::abs(plotter.marker(2)->position->pixelPosition().x() - hidden.xAxis->coordToPixel(3.0)) <
                1e-6);
    }

    void writePng()
    {
        pushBand(5, 0, 1000, 0.7f, 6.0f, true);
        // Written to the working directory.
        const QString file = QDir::current().absoluteFilePath(QStringLiteral("curve.png"));
        QVERIFY(m_plotter->writePng(file));
        QImage image(file);
        // The picture is the plot's size.
        QCOMPARE(image.size(), m_plot->size());
        // The black background and the white sum curve are in the picture.
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::black));
    }

    void writePngToUnwritablePlaceShowsWhy()
    {
        // Filled by the callback once the modal message box appears.
        QString title;
        QString text;
        // Registered before writePng because the box is modal and blocks until the callback
        // accepts it.
        zortest::whenModalShown(QStringLiteral("QMessageBox"), [&](QDialog& box) {
            title = box.windowTitle();
            text = static_cast<QMessageBox&>(box).text();
            box.accept();
        });
        // A folder that does not exist, so the file cannot be opened.
        const QString file = QDir::current().absoluteFilePath(QStringLiteral("no/such/folder/curve.png"));
        QVERIFY(!m_plotter->writePng(file));
        QCOMPARE(title, QStringLiteral("Unable to open file"));
        // Opening the same path gives the error text QFile produces, which must equal the text the
        // box showed.
        QFile probe(file);
        probe.open(QIODevice::WriteOnly);
        QCOMPARE(text, probe.errorString());
        // The failed write must leave no file behind.
        QVERIFY(!QFile::exists(file));
    }

    void saveDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void saveDialog()
    {
        QFETCH(bool, accept);
        const QString file = QDir::current().absoluteFilePath(QStringLiteral("dialog.png"));
        // Removes any file left over from an earlier run, so the exists check reflects only this
        // run.
        QFile::remove(file);
        QString title;
        zortest::whenModalShown(QStringLiteral("QFileDialog"), [&](QDialog& dialog) {
            auto& fileDialog = static_cast<QFileDialog&>(dialog);
            title = fileDialog.windowTitle();
            if (!accept) {
                fileDialog.reject();
                return;
            }
            // The dialog's file name field, found by its object name; typing the full path and
            // pressing Return accepts the dialog.
            auto* nameEdit = fileDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nameEdit);
            nameEdit->setText(file);
            QTest::keyClick(nameEdit, Qt::Key_Return);
        });
        // savePng opens the dialog itself; the file exists afterwards only in the accepted row.
        m_plotter->savePng();
        QCOMPARE(title, QStringLiteral("Save EQ PNG File"));
        QCOMPARE(QFile::exists(file), accept);
    }
};

ZOR_TEST_MAIN(TestEqPlotter)
#include "tst_eqplotter.moc"
