/*
 * Turns the plot's mouse signals into marker picks and drags. A press on a visible marker selects
 * it and starts a drag. Moves then either carry that marker with the left button or report a
 * right-drag ratio, and a release ends the drag. The selected marker is raised to the axes layer
 * so that it draws above the others.
 */
#include "sections/QCPItemDraggerProcessor.h"

#include "sections/Logging.h"
#include "sections/QCPItemDragger.h"

QCPItemDraggerProcessor::QCPItemDraggerProcessor(QCustomPlot* plot)
    : m_ParentPlot(plot)
{
    connect(plot, &QCustomPlot::mousePress, this, &QCPItemDraggerProcessor::processMousePress);
    connect(plot, &QCustomPlot::mouseMove, this, &QCPItemDraggerProcessor::processMouseMove);
    connect(plot, &QCustomPlot::mouseRelease, this, &QCPItemDraggerProcessor::processMouseRelease);
}

int QCPItemDraggerProcessor::findDraggerAt(const QPointF& pixel) const
{
    for (int i = m_draggers.size() - 1; i >= 0; --i) {
        const QCPItemDragger* dragger = m_draggers.at(i);
        // A hidden marker cannot be seen, so it must not take the press from one below it.
        if (dragger->visible() && dragger->containsPoint(pixel))
            return i;
    }
    return -1;
}

// The previous marker goes back to the main layer first. An out-of-range index such as -1 only
// clears the selection, and moves then do nothing.
void QCPItemDraggerProcessor::selectDragger(int index)
{
    if (m_currentIndex >= 0 && m_currentIndex < m_draggers.size())
        m_draggers.at(m_currentIndex)->setLayer(QStringLiteral("main"));
    m_currentIndex = index;
    if (index >= 0 && index < m_draggers.size())
        m_draggers.at(index)->setLayer(QStringLiteral("axes"));
}

// A press with another button, or one away from every marker, leaves the selection and drag state
// as they were.
void QCPItemDraggerProcessor::processMousePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const int index = findDraggerAt(event->localPos());
    if (index < 0)
        return;
    selectDragger(index);
    m_dragging = true;
    m_dragStartPos = event->localPos();
    m_leftButton = event->button() == Qt::LeftButton;
    if (!m_leftButton)
        emit beginRightButtonDragging(index);
}

void QCPItemDraggerProcessor::processMouseMove(QMouseEvent* event)
{
    if (!m_dragging || m_currentIndex < 0 || m_currentIndex >= m_draggers.size())
        return;
    if (m_leftButton) {
        m_draggers.at(m_currentIndex)->updatePixelPosition(event->localPos(), true);
        return;
    }
    const int width = m_ParentPlot->width();
    if (width <= 0)
        return;
    // Measured from the press point, not the last move: on a plot 800 wide, 120 pixels to the
    // right give 1.5.
    const double ratio = (event->localPos().x() - m_dragStartPos.x()) * 10.0 / width;
    qCDebug(lcSections) << "ratio=" << ratio << "currentPos.x()=" << event->localPos().x()
                        << "m_dragStartPos.x()" << m_dragStartPos.x() << "m_ParentPlot->width()" << width;
    emit rightMouseDragged(m_currentIndex, ratio);
}

void QCPItemDraggerProcessor::processMouseRelease(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_dragging = false;
}
