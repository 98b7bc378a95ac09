/*
 * Creates a shown QCustomPlot and synthesises mouse events on it. send builds each QMouseEvent
 * with a local and a global position and delivers it synchronously. pressAt, moveTo and releaseAt
 * set the button and buttons fields the way a real press, move and release report them, and dragTo
 * chains them.
 */
#include "PlotTestHelpers.h"

#include "qcustomplot.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace zortest {

std::unique_ptr<QCustomPlot> makeShownPlot(const QSize& size)
{
    std::unique_ptr<QCustomPlot> plot(new QCustomPlot);
    plot->resize(size);
    plot->show();
    // Only warns; the plot is returned even when it was never exposed.
    if (!QTest::qWaitForWindowExposed(plot.get()))
        qWarning("plot window not exposed");
    // An immediate replot lays out axes and axis rects before tests convert coordinates.
    plot->replot(QCustomPlot::rpImmediateRefresh);
    return plot;
}

namespace {

void send(QCustomPlot* plot, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
          const QPointF& pos)
{
    QMouseEvent event(type, pos, plot->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
    // sendEvent is synchronous, so the plot's handlers have run when this returns.
    QApplication::sendEvent(plot, &event);
}

} // namespace

void pressAt(QCustomPlot* plot, Qt::MouseButton button, const QPointF& pos)
{
    // On a press, the pressed button already counts among the held buttons.
    send(plot, QEvent::MouseButtonPress, button, button, pos);
}

void moveTo(QCustomPlot* plot, Qt::MouseButtons buttons, const QPointF& pos)
{
    // A move has no causing button; the held buttons go in buttons.
    send(plot, QEvent::MouseMove, Qt::NoButton, buttons, pos);
}

void releaseAt(QCustomPlot* plot, Qt::MouseButton button, const QPointF& pos)
{
    // After a release no button is held.
    send(plot, QEvent::MouseButtonRelease, button, Qt::NoButton, pos);
}

void dragTo(QCustomPlot* plot, Qt::MouseButton button, const QPointF& from, const QPointF& to)
{
    pressAt(plot, button, from);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i)
        moveTo(plot, button, from + (to - from) * i / kSteps);
    releaseAt(plot, button, to);
}

} // namespace zortest
