#pragma once

#include <QPointF>
#include <QSize>
#include <memory>

class QCustomPlot;

namespace zortest {

// A plot shown as its own window at the given size and laid out once, so that pixel and
// plot coordinates convert as on screen.
std::unique_ptr<QCustomPlot> makeShownPlot(const QSize& size = QSize(800, 500));

// Mouse events sent straight to the plot widget, as the window system would deliver them.
void pressAt(QCustomPlot* plot, Qt::MouseButton button, const QPointF& pos);
void moveTo(QCustomPlot* plot, Qt::MouseButtons buttons, const QPointF& pos);
void releaseAt(QCustomPlot* plot, Qt::MouseButton button, const QPointF& pos);
// Press, move in a few steps and release.
void dragTo(QCustomPlot* plot, Qt::MouseButton button, const QPointF& from, const QPointF& to);

} // namespace zortest
