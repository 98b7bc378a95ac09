/*
 * Tests QCPItemDragger markers on a shown QCustomPlot together with the QCPItemDraggerProcessor
 * that turns mouse input into picks and drags. Each test plots an x axis and a right y axis, both
 * from 0 to 100. Markers are placed by pixel and appended straight to the processor's m_draggers
 * list, so a marker's index is the order in which it was added. Presses, moves and releases are
 * simulated with helpers; the checks read hit tests, layers, clamped positions, emitted signals
 * and replot timing. A last test checks that MyQCPAxisTickerText returns its fixed sub-tick list.
 */
#include "PlotTestHelpers.h"
#include "TestMain.h"
#include "qcustomplot.h"
#include "sections/MyQCPAxisTickerText.h"
#include "sections/QCPItemDragger.h"
#include "sections/QCPItemDraggerProcessor.h"

#include <QThread>

using zortest::dragTo;
using zortest::moveTo;
using zortest::pressAt;
using zortest::releaseAt;

// Markers on a plot, their picking and their drags.
class TestPlotItems : public QObject
{
    Q_OBJECT

    std::unique_ptr<QCustomPlot> m_plot;
    // The processor is created after the plot and destroyed before it.
    std::unique_ptr<QCPItemDraggerProcessor> m_processor;

    QCPItemDragger* addMarker(const QPointF& pixel, QCPItemDragger::DraggerShape shape, double size)
    {
        // The marker is given the plot as parent; it is added to the processor's list only by the
        // append below.
        auto* marker = new QCPItemDragger(m_plot.get());
        marker->setShape(shape);
        marker->setSize(size);
        // Positions map through the bottom axis and the right-hand y axis, matching the ranges set
        // in init.
        marker->position->setAxes(m_plot->xAxis, m_plot->yAxis2);
        marker->position->setPixelPosition(pixel);
        m_processor->m_draggers.append(marker);
        return marker;
    }

private slots:
    // QSignalSpy can only store arguments of types known to the meta-type system, so this pointer
    // type is registered once for the whole run.
    void initTestCase() { qRegisterMetaType<const QCPItemPosition*>(); }
    void init()
    {
        m_plot = zortest::makeShownPlot();
        m_plot->xAxis->setRange(0, 100);
        m_plot->yAxis2->setRange(0, 100);
        m_plot->yAxis2->setVisible(true);
        // An immediate replot lays out the axis rect, so pixel and coordinate conversions are
        // valid before any marker is placed.
        m_plot->replot(QCustomPlot::rpImmediateRefresh);
        m_processor.reset(new QCPItemDraggerProcessor(m_plot.get()));
    }
    void cleanup()
    {
        m_processor.reset();
        m_plot.reset();
    }

    // Hit tests follow the drawn outline, not the marker's box.
    void picking_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("picked");

        // At size 40 the marker spans 20 pixels each way from its centre.
        QTest::newRow("circle centre") << int(QCPItemDragger::dsCircle) << QPointF(0, 0) << true;
        QTest::newRow("circle inside edge") << int(QCPItemDragger::dsCircle) << QPointF(18, 0) << true;
        // The point (17, 17) lies about 24 pixels from the centre: it is outside the circle but
        // inside the square's box.
        QTest::newRow("circle box corner") << int(QCPItemDragger::dsCircle) << QPointF(17, 17) << false;
        QTest::newRow("square box corner") << int(QCPItemDragger::dsSquare) << QPointF(17, 17) << true;
        QTest::newRow("square outside") << int(QCPItemDragger::dsSquare) << QPointF(21, 0) << false;
        // Each triangle covers one half of its box: dsTriangle1 takes the top-left corner and
        // dsTriangle2 the top-right.
        QTest::newRow("triangle1 top left") << int(QCPItemDragger::dsTriangle1) << QPointF(-15, -15) << true;
        QTest::newRow("triangle1 bottom right")
            << int(QCPItemDragger::dsTriangle1) << QPointF(15, 15) << false;
        QTest::newRow("triangle2 top right") << int(QCPItemDragger::dsTriangle2) << QPointF(15, -15) << true;
        QTest::newRow("triangle2 bottom left")
            << int(QCPItemDragger::dsTriangle2) << QPointF(-15, 15) << false;
        QTest::newRow("none") << int(QCPItemDragger::dsNone) << QPointF(0, 0) << false;
    }
    void picking()
    {
        QFETCH(int, shape);
        QFETCH(QPointF, offset);
        QFETCH(bool, picked);

        const QPointF centre(400, 250);
        addMarker(centre, QCPItemDragger::DraggerShape(shape), 40);
        // findDraggerAt returns the index of the marker hit, which is 0 for the only marker, or -1
        // when nothing is hit.
        QCOMPARE(m_processor->findDraggerAt(centre + offset), picked ? 0 : -1);
        pressAt(m_plot.get(), Qt::LeftButton, centre + offset);
        // A real press has to agree with the direct hit test.
        QCOMPARE(m_processor->isDragging(), picked);
    }

    // Where markers overlap the one added last is picked and then drawn above the other.
    void lastAddedWinsAndRisesAbove()
    {
        QCPItemDragger* first = addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        QCPItemDragger* second = addMarker(QPointF(310, 200), QCPItemDragger::dsCircle, 30);
        // The point x=305 lies inside both 30-pixel circles, centred at 300 and 310.
        pressAt(m_plot.get(), Qt::LeftButton, QPointF(305, 200));
        releaseAt(m_plot.get(), Qt::LeftButton, QPointF(305, 200));
        QCOMPARE(m_processor->currentIndex(), 1);
        // The picked marker is raised to the "axes" layer and the other one stays on "main".
        QCOMPARE(second->layer()->name(), QStringLiteral("axes"));
        QCOMPARE(first->layer()->name(), QStringLiteral("main"));

        // Picking the first sends the second back to "main".
        pressAt(m_plot.get(), Qt::LeftButton, QPointF(290, 200));
        QCOMPARE(m_processor->currentIndex(), 0);
        QCOMPARE(first->layer()->name(), QStringLiteral("axes"));
        QCOMPARE(second->layer()->name(), QStringLiteral("main"));
    }

    // A hidden marker cannot take a press from a visible one below it.
    void hiddenMarkerIsNotPicked()
    {
        addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        // The hidden marker is added last, so it would win the pick if hidden markers were not
        // skipped.
        QCPItemDragger* hidden = addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        hidden->setVisible(false);
        pressAt(m_plot.get(), Qt::LeftButton, QPointF(300, 200));
        QCOMPARE(m_processor->currentIndex(), 0);
    }

    void pressOutsideStartsNoDrag()
    {
        QCPItemDragger* marker = addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        QSignalSpy moved(marker, &QCPItemDragger::positionChanged);
        pressAt(m_plot.get(), Qt::LeftButton, QPointF(500, 400));
        // Moving with the button held after a missed press must not move the marker.
        moveTo(m_plot.get(), Qt::LeftButton, QPointF(520, 410));
        QCOMPARE(m_processor->isDragging(), false);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(marker->position->pixelPosition(), QPointF(300, 200));
        // Other buttons start nothing either.
        pressAt(m_plot.get(), Qt::MiddleButton, QPointF(300, 200));
        QCOMPARE(m_processor->isDragging(), false);
    }

    // Left drags follow the cursor within the limits and locks.
    void leftDrag_data()
    {
        QTest::addColumn<int>("lockType");
        QTest::addColumn<bool>("withLimits");
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<QPointF>("expected");

        QTest::newRow("free inside limits") << 0 << true << QPointF(350, 180) << QPointF(350, 180);
        // The target (5, 5) lies outside the 20..80 limits, so the marker stops at their top-left
        // corner.
        QTest::newRow("stopped at the left and top limits") << 0 << true << QPointF(5, 5) << QPointF(-1, -1);
        // With LockToY, y is held at the lock pixel's 120 and only x follows the cursor.
        QTest::newRow("lock to y moves sideways only")
            << int(QCPItemDragger::LockToY) << true << QPointF(350, 180) << QPointF(350, 120);
        QTest::newRow("x lock wins over y lock") << int(QCPItemDragger::LockToX | QCPItemDragger::LockToY)
                                                 << true << QPointF(350, 180) << QPointF(150, 180);
        // LockToRight pins x to the right edge of the limit rectangle while y follows the cursor.
        QTest::newRow("lock to right")
            << int(QCPItemDragger::LockToRight) << true << QPointF(350, 180) << QPointF(-2, 180);
        QTest::newRow("no limits: the whole widget") << 0 << false << QPointF(795, 3) << QPointF(795, 3);
        // Without limits, the expected values put the drag bounds at x 800 and y 0.
        QTest::newRow("no limits: stopped at the widget edge")
            << 0 << false << QPointF(900, -50) << QPointF(800, 0);
    }
    void leftDrag()
    {
        QFETCH(int, lockType);
        QFETCH(bool, withLimits);
        QFETCH(QPointF, target);
        QFETCH(QPointF, expected);

        QCPItemDragger* marker = addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        if (withLimits)
            marker->setLimits(20, 80, 20, 80);
        // The lock fields are set directly, and the lock pixel is used only by the lock rows.
        marker->m_lockType = lockType;
        marker->m_lockPixel = QPointF(150, 120);
        const QRectF limits = marker->limitRect();
        // -1 stands for the limit rectangle's left or top edge, -2 for its right edge.
        if (expected.x() == -1)
            expected.setX(limits.left());
        if (expected.x() == -2)
            expected.setX(limits.left() + limits.width());
        if (expected.y() == -1)
            expected.setY(limits.top());

        QSignalSpy moved(marker, &QCPItemDragger::positionChanged);
        dragTo(m_plot.get(), Qt::LeftButton, QPointF(300, 200), target);
        // A drag must emit positionChanged at least once; the final position is checked
        // separately.
        QVERIFY(moved.count() > 0);
        const QPointF at = marker->position->pixelPosition();
        // A small tolerance absorbs floating-point error from the pixel and coordinate
        // conversions.
        QVERIFY2(std::abs(at.x() - expected.x()) < 1e-6 && std::abs(at.y() - expected.y()) < 1e-6,
                 qPrintable(QStringLiteral("at %1,%2").arg(at.x()).arg(at.y())));
    }

    void limitsTurnIntoPixels()
    {
        QCPItemDragger* marker = addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        marker->setLimits(20, 80, 10, 90);
        const QRectF r = marker->limitRect();
        QCOMPARE(r.left(), m_plot->xAxis->coordToPixel(20));
        // Pixel y grows downwards, so the top of the rectangle comes from the upper limit, 90, and
        // the height is measured from 10 up to 90.
        QCOMPARE(r.top(), m_plot->yAxis2->coordToPixel(90));
        QCOMPARE(r.width(), m_plot->xAxis->coordToPixel(80) - m_plot->xAxis->coordToPixel(20));
        QCOMPARE(r.height(), m_plot->yAxis2->coordToPixel(10) - m_plot->yAxis2->coordToPixel(90));
    }

    void samePixelTwiceSignalsOnce()
    {
        QCPItemDragger* marker = addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        QSignalSpy moved(marker, &QCPItemDragger::positionChanged);
        marker->updatePixelPosition(QPointF(320, 210));
        // Moving again to the same pixel emits nothing new.
        marker->updatePixelPosition(QPointF(320, 210));
        QCOMPARE(moved.count(), 1);
        // Without the event flag it moves silently.
        marker->updatePixelPosition(QPointF(330, 220), false);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(marker->position->pixelPosition(), QPointF(330, 220));
        // Setting coordinates emits a signal and updates the key directly.
        marker->updatePositionCoords(50, 50);
        QCOMPARE(moved.count(), 2);
        QCOMPARE(marker->position->key(), 50.0);
    }

    // A right drag reports the distance from its press in tenths of the plot width.
    void rightDragRatio()
    {
        addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        QSignalSpy begin(m_processor.get(), &QCPItemDraggerProcessor::beginRightButtonDragging);
        QSignalSpy ratio(m_processor.get(), &QCPItemDraggerProcessor::rightMouseDragged);
        pressAt(m_plot.get(), Qt::RightButton, QPointF(300, 200));
        QCOMPARE(begin.count(), 1);
        // The begin signal carries the index of the marker under the press.
        QCOMPARE(begin.at(0).at(0).toInt(), 0);
        // With the 800-pixel width the edge row implies, 80 pixels is one tenth of it, so moving x
        // from 300 to 380 gives 1.0. The vertical move is ignored, giving 0.0, and x=260 gives
        // -40/80 = -0.5.
        moveTo(m_plot.get(), Qt::RightButton, QPointF(380, 260));
        moveTo(m_plot.get(), Qt::RightButton, QPointF(300, 100));
        moveTo(m_plot.get(), Qt::RightButton, QPointF(260, 200));
        releaseAt(m_plot.get(), Qt::RightButton, QPointF(260, 200));
        // After release, moving no longer reports, so three ratios are recorded in all.
        moveTo(m_plot.get(), Qt::RightButton, QPointF(400, 200));
        QCOMPARE(ratio.count(), 3);
        // The ratio is the signal's second argument.
        QCOMPARE(ratio.at(0).at(1).toDouble(), 1.0);
        QCOMPARE(ratio.at(1).at(1).toDouble(), 0.0);
        QCOMPARE(ratio.at(2).at(1).toDouble(), -0.5);
    }

    // Moving a marker queues one replot, which runs on the GUI thread.
    void replotIsQueuedOnGuiThread()
    {
        QCPItemDragger* marker = addMarker(QPointF(300, 200), QCPItemDragger::dsCircle, 30);
        QThread* replotThread = nullptr;
        connect(
            m_plot.get(), &QCustomPlot::afterReplot, this, [&] { replotThread = QThread::currentThread(); },
            Qt::DirectConnection);
        QSignalSpy replots(m_plot.get(), &QCustomPlot::afterReplot);
        marker->updatePixelPosition(QPointF(310, 200));
        marker->updatePixelPosition(QPointF(320, 200));
        // Neither move replots at once; both are merged into a single queued replot.
        QCOMPARE(replots.count(), 0);
        // Waiting runs the event loop until the queued replot happens.
        QVERIFY(replots.wait());
        QCOMPARE(replotThread, QThread::currentThread());
        QCOMPARE(replots.count(), 1);
    }

    void subTicksAreTheFixedList()
    {
        QSharedPointer<MyQCPAxisTickerText> ticker(new MyQCPAxisTickerText);
        ticker->addTick(1, QStringLiteral("10"));
        ticker->addTick(2, QStringLiteral("100"));
        // Sub-ticks are set to a fixed list and are not computed from the range.
        ticker->setSubTicks({1.2, 1.5, 1.7});
        QVector<double> ticks;
        QVector<double> subTicks;
        QVector<QString> labels;
        // Only the ticks added with addTick inside 0.5..2.5 come back, each with its own label,
        // while the sub-ticks come back exactly as set.
        ticker->generate(QCPRange(0.5, 2.5), QLocale::c(), QLatin1Char('g'), 6, ticks, &subTicks, &labels);
        QCOMPARE(ticks, QVector<double>({1, 2}));
        QCOMPARE(labels, QVector<QString>({QStringLiteral("10"), QStringLiteral("100")}));
        QCOMPARE(subTicks, QVector<double>({1.2, 1.5, 1.7}));
    }
};

ZOR_TEST_MAIN(TestPlotItems)
#include "tst_plotitems.moc"
