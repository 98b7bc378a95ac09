#include "EventCounter.h"
#include "TestMain.h"
#include "Timeouts.h"
#include "WidgetChecks.h"
#include "mainwindow/widgets/QAudioLevel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A 20x100 meter for -40..0 dB, shown, whose paint events are counted from the moment
// show() returns (the first paints of the window are over by then).
struct ShownMeter
{
    QAudioLevel meter;
    PaintCounter paints;

    bool show(int settleMs)
    {
        meter.resize(20, 100);
        meter.setRange(-40, 0);
        meter.show();
        if (!QTest::qWaitForWindowExposed(&meter))
            return false;
        meter.installEventFilter(&paints);
        QTest::qWait(settleMs);
        paints.count = 0;
        return true;
    }
};

bool isBlack(QRgb pixel)
{
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// 'R' where red dominates, 'G' where green does, '-' for black.
char tint(QRgb pixel)
{
    if (isBlack(pixel))
        return '-';
    return qRed(pixel) > qGreen(pixel) ? 'R' : 'G';
}

} // namespace

class TestAudioLevel : public QObject
{
    Q_OBJECT
private slots:
    void levelToRatio_data()
    {
        QTest::addColumn<bool>("ranged");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<float>("ignoredMinimum");
        QTest::addColumn<float>("ignoredMaximum");
        QTest::addColumn<float>("level");
        QTest::addColumn<float>("ratio");

        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("below range") << true << -40.f << 0.f << 0.f << 0.f << -50.f << 0.f;
        QTest::newRow("at minimum") << true << -40.f << 0.f << 0.f << 0.f << -40.f << 0.f;
        QTest::newRow("middle") << true << -40.f << 0.f << 0.f << 0.f << -20.f << 0.5f;
        QTest::newRow("at maximum") << true << -40.f << 0.f << 0.f << 0.f << 0.f << 1.f;
        QTest::newRow("above range") << true << -40.f << 0.f << 0.f << 0.f << 5.f << 1.f;
        QTest::newRow("minus infinity") << true << -40.f << 0.f << 0.f << 0.f << -inf << 0.f;
        QTest::newRow("plus infinity") << true << -40.f << 0.f << 0.f << 0.f << inf << 1.f;
        QTest::newRow("not a number is dropped") << true << -40.f << 0.f << 0.f << 0.f << nan << 0.f;
        QTest::newRow("reversed range ignored") << true << -40.f << 0.f << 10.f << -10.f << -10.f << 0.75f;
        QTest::newRow("empty range ignored") << true << -40.f << 0.f << -5.f << -5.f << -30.f << 0.25f;
        QTest::newRow("offset range") << true << -80.f << 20.f << 0.f << 0.f << -55.f << 0.25f;
        QTest::newRow("no range given") << false << 0.f << 0.f << 0.f << 0.f << 0.25f << 0.25f;
    }
    void levelToRatio()
    {
        QFETCH(bool, ranged);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        QFETCH(float, ignoredMinimum);
        QFETCH(float, ignoredMaximum);
        QFETCH(float, level);
        QFETCH(float, ratio);

        QAudioLevel meter;
        if (ranged) {
            meter.setRange(minimum, maximum);
            meter.setRange(ignoredMinimum, ignoredMaximum);
        }
        meter.setLevel(level);
        QCOMPARE(meter.levelRatio(), ratio);
    }

    void painting_data()
    {
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<float>("ratio");
        // Rows 0, 20, 40, 60, 80 and 99 of a 100-pixel meter: R red, G green, - black.
        QTest::addColumn<QByteArray>("rows");

        QTest::newRow("normal 0 all black") << false << 0.f << QByteArray("------");
        QTest::newRow("normal 1 whole height") << false << 1.f << QByteArray("RGGGGG");
        QTest::newRow("normal 0.5 lower half") << false << 0.5f << QByteArray("---GGG");
        QTest::newRow("inverted 0 all black") << true << 0.f << QByteArray("------");
        QTest::newRow("inverted 0.25 top quarter") << true << 0.25f << QByteArray("GG----");
        QTest::newRow("inverted 1 whole height") << true << 1.f << QByteArray("GGGGGR");
    }
    void painting()
    {
        QFETCH(bool, inverted);
        QFETCH(float, ratio);
        QFETCH(QByteArray, rows);

        QAudioLevel meter;
        meter.resize(20, 100);
        meter.setRange(0, 1);
        meter.setInverted(inverted);
        meter.setLevel(ratio);
        const QImage image = meter.grab().toImage();
        QCOMPARE(image.size(), QSize(20, 100));

        QByteArray seen;
        for (int y : {0, 20, 40, 60, 80, 99})
            seen += tint(image.pixel(10, y));
        QCOMPARE(seen, rows);

        // The coloured part ends exactly at the ratio's row.
        const int edge = inverted ? int(ratio * 100) : int(100 - ratio * 100);
        for (int y = 0; y < 100; ++y) {
            const bool coloured = inverted ? y < edge : y >= edge;
            QVERIFY2(isBlack(image.pixel(0, y)) != coloured, qPrintable(QString("row %1").arg(y)));
            QCOMPARE(image.pixel(19, y), image.pixel(0, y));
        }
    }

    void repaintsOnlyWhenTheBarMoves()
    {
        ShownMeter watched;
        QVERIFY(watched.show(20));
        QAudioLevel& meter = watched.meter;
        PaintCounter& paints = watched.paints;

        meter.setLevel(-20);
        QTRY_COMPARE(paints.count, 1);

        meter.setLevel(-20);
        QTest::qWait(30);
        QCOMPARE(paints.count, 1);

        // A change smaller than a pixel is kept but not painted.
        meter.setLevel(-20.1f);
        QTest::qWait(30);
        QCOMPARE(paints.count, 1);
        QVERIFY(meter.levelRatio() < 0.5f);

        meter.setLevel(-10);
        QTRY_COMPARE(paints.count, 2);
    }

    // Levels in many small rounds, as meter frames come: the meter repaints at display
    // rate, not once a round, and what it shows in the end is the last level set.
    void repaintsAtDisplayRate()
    {
        ShownMeter watched;
        QVERIFY(watched.show(50));
        QAudioLevel& meter = watched.meter;
        PaintCounter& paints = watched.paints;

        int rounds = 0;
        QEventLoop loop;
        QTimer feeder;
        feeder.setInterval(0);
        connect(&feeder, &QTimer::timeout, &meter, [&] {
            // The bar moves every round.
            meter.setLevel(rounds % 2 ? -35.0f : -5.0f);
            if (++rounds == 300)
                loop.quit();
        });
        QTimer::singleShot(zortest::timeout(10000), &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        feeder.start();
        loop.exec();
        feeder.stop();
        QCOMPARE(rounds, 300);
        meter.setLevel(-20.0f);
        const qint64 elapsed = clock.elapsed();

        // The bar's edge at row 50 on screen: black above it, colour below.
        const auto shown = [&] {
            return isBlack(zortest::pixelOnScreen(&meter, QPoint(10, 48))) &&
                   !isBlack(zortest::pixelOnScreen(&meter, QPoint(10, 52)));
        };
        QTRY_VERIFY(shown());
        QVERIFY2(
            paints.count <= elapsed / QAudioLevel::kRepaintIntervalMs + 3,
            qPrintable(
                QString("%1 paints in %2 ms over %3 rounds").arg(paints.count).arg(elapsed).arg(rounds)));
    }

    // A meter that goes while it waits for its repaint is forgotten; the others that
    // waited with it are painted.
    void deletedWhileWaiting()
    {
        QWidget window;
        window.resize(60, 100);
        auto* going = new QAudioLevel(&window);
        auto* staying = new QAudioLevel(&window);
        for (QAudioLevel* meter : {going, staying}) {
            meter->setRange(-40, 0);
            meter->setFixedSize(20, 100);
        }
        staying->move(30, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter paints;
        staying->installEventFilter(&paints);
        QTest::qWait(50);
        paints.count = 0;

        going->setLevel(0.0f);
        staying->setLevel(0.0f);
        delete going;
        QTRY_VERIFY(paints.count > 0);
        QVERIFY(!isBlack(zortest::pixelOnScreen(staying, QPoint(10, 5))));
    }

    // A meter in a scrolled list: out of view, its level changes ask the window for no
    // repaint; scrolled into view, it shows and follows every change; scrolled away
    // again, it asks for nothing again.
    void followsLevelsOnlyInView()
    {
        QScrollArea view;
        auto* list = new QWidget;
        list->setFixedSize(100, 1000);
        auto* meter = new QAudioLevel(list);
        meter->setRange(-40, 0);
        meter->setGeometry(10, 880, 20, 100);
        view.setWidget(list);
        view.resize(150, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Update requests, not paints: a request for a widget out of view paints nothing
        // but still costs the window its pass.
        zortest::EventCounter windowUpdates(&view, QEvent::UpdateRequest);
        const auto settle = [&] {
            QTest::qWait(50);
            windowUpdates.count = 0;
        };
        settle();

        meter->setLevel(0.0f);
        QTest::qWait(100);
        QCOMPARE(windowUpdates.count, 0);

        view.ensureWidgetVisible(meter);
        QTRY_VERIFY(!isBlack(zortest::pixelOnScreen(meter, QPoint(10, 5))));
        meter->setLevel(-20.0f);
        QTRY_VERIFY(isBlack(zortest::pixelOnScreen(meter, QPoint(10, 45))));
        QVERIFY(!isBlack(zortest::pixelOnScreen(meter, QPoint(10, 55))));

        view.verticalScrollBar()->setValue(0);
        settle();
        meter->setLevel(0.0f);
        QTest::qWait(100);
        QCOMPARE(windowUpdates.count, 0);
        QCOMPARE(meter->levelRatio(), 1.0f);
    }

    void sizeLimits()
    {
        QAudioLevel meter;
        QCOMPARE(meter.minimumWidth(), 15);
        QCOMPARE(meter.maximumWidth(), 50);
        QVERIFY(meter.testAttribute(Qt::WA_OpaquePaintEvent));
    }
};

ZOR_TEST_MAIN(TestAudioLevel)
#include "tst_audiolevel.moc"
