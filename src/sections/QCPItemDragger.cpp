/*
 * Draws one plot marker and moves it. Pixel moves go through updatePixelPosition, which clamps to
 * the limit rectangle and lock rules and can emit positionChanged; placeAtCoords sets coordinates
 * silently. setLimits stores pixels, so it must run once the position has axes and again after
 * layout changes. Drawing and hit testing share box() and outline(), except that plus, crosshair
 * and square are hit-tested as their whole box.
 */
#include "sections/QCPItemDragger.h"

QCPItemDragger::QCPItemDragger(QCustomPlot* parentPlot)
    : QCPAbstractItem(parentPlot)
    , position(createPosition(QStringLiteral("position")))
{
    position->setCoords(0.0, 0.0);
}

QPen QCPItemDragger::mainPen() const
{
    return selected() ? m_selectedPen : m_pen;
}

QBrush QCPItemDragger::mainBrush() const
{
    return selected() ? m_selectedBrush : m_brush;
}

// Without both axes it returns and leaves the old pixel rectangle. On a non-reversed vertical
// axis, valueMax gives the top edge. Example: keys 1..4 on pixels 50..450 and values 10..-50 on
// pixels 20..300 give the rectangle (50, 20, 400, 280).
void QCPItemDragger::setLimits(double keyMin, double keyMax, double valueMin, double valueMax)
{
    m_keyMin = keyMin;
    m_keyMax = keyMax;
    m_valueMin = valueMin;
    m_valueMax = valueMax;
    QCPAxis* keyAxis = position->keyAxis();
    QCPAxis* valueAxis = position->valueAxis();
    if (!keyAxis || !valueAxis)
        return;
    const double left = keyAxis->coordToPixel(keyMin);
    const double top = valueAxis->coordToPixel(valueMax);
    m_limitRect =
        QRectF(left, top, keyAxis->coordToPixel(keyMax) - left, valueAxis->coordToPixel(valueMin) - top);
}

// A rectangle without positive width and height counts as unset, and the whole plot widget is
// used.
QRectF QCPItemDragger::effectiveLimitRect() const
{
    if (m_limitRect.width() > 0 && m_limitRect.height() > 0)
        return m_limitRect;
    return QRectF(0, 0, mParentPlot->width(), mParentPlot->height());
}

// Each axis is clamped to the rectangle, and an edge lock forces that edge. LockToX then replaces
// x, or else LockToY replaces y, so LockToX wins if both are set. Example: rectangle (50, 20, 400,
// 280), point (600, 90) and LockToY at y 120 give (450, 120).
QPointF QCPItemDragger::constrainPixel(const QPointF& point) const
{
    const QRectF r = effectiveLimitRect();
    QPointF p = point;
    if (p.x() < r.left() || (m_lockType & LockToLeft))
        p.setX(r.left());
    else if (p.x() > r.left() + r.width() || (m_lockType & LockToRight))
        p.setX(r.left() + r.width());
    if (p.y() < r.top() || (m_lockType & LockToTop))
        p.setY(r.top());
    else if (p.y() > r.top() + r.height() || (m_lockType & LockToBottom))
        p.setY(r.top() + r.height());
    if (m_lockType & LockToX)
        p.setX(m_lockPixel.x());
    else if (m_lockType & LockToY)
        p.setY(m_lockPixel.y());
    return p;
}

// A raw point equal to the last stored constrained pixel is ignored, which avoids a signal and a
// replot. The signal fires only when fireEvent is set.
void QCPItemDragger::updatePixelPosition(const QPointF& point, bool fireEvent)
{
    if (point == m_lastPixel)
        return;
    const QPointF constrained = constrainPixel(point);
    m_lastPixel = constrained;
    position->setPixelPosition(constrained);
    if (fireEvent)
        emit positionChanged(position);
    mParentPlot->replot(QCustomPlot::rpQueuedReplot);
}

void QCPItemDragger::updatePositionCoords(double key, double value)
{
    QCPAxis* keyAxis = position->keyAxis();
    QCPAxis* valueAxis = position->valueAxis();
    if (!keyAxis || !valueAxis)
        return;
    updatePixelPosition(QPointF(keyAxis->coordToPixel(key), valueAxis->coordToPixel(value)), true);
}

// Bypasses limits and locks, and records the resulting pixel so that a following pixel update to
// the same spot is skipped.
void QCPItemDragger::placeAtCoords(double key, double value)
{
    position->setCoords(key, value);
    m_lastPixel = position->pixelPosition();
    mParentPlot->replot(QCustomPlot::rpQueuedReplot);
}

double QCPItemDragger::selectTest(const QPointF& pos, bool onlySelectable, QVariant* details) const
{
    Q_UNUSED(pos)
    Q_UNUSED(onlySelectable)
    Q_UNUSED(details)
    return 0.0;
}

// A square of side m_size centred on the pixel position: size 6 at (100, 50) spans 97..103 by
// 47..53.
QRectF QCPItemDragger::box() const
{
    const QPointF c = position->pixelPosition();
    const double h = m_size / 2.0;
    return QRectF(QPointF(c.x() - h, c.y() - h), QPointF(c.x() + h, c.y() + h));
}

// dsTriangle1 is the upper-left half of the box and dsTriangle2 the upper-right half.
QPainterPath QCPItemDragger::outline(const QRectF& b) const
{
    QPainterPath path;
    switch (m_shape) {
    case dsNone:
        break;
    case dsPlus:
    case dsCrosshair:
    case dsSquare:
        path.addRect(b);
        break;
    case dsCircle:
        path.addEllipse(b);
        break;
    case dsTriangle1:
        path.addPolygon(QPolygonF({b.topLeft(), b.topRight(), b.bottomLeft()}));
        path.closeSubpath();
        break;
    case dsTriangle2:
        path.addPolygon(QPolygonF({b.topLeft(), b.bottomRight(), b.topRight()}));
        path.closeSubpath();
        break;
    }
    return path;
}

bool QCPItemDragger::containsPoint(const QPointF& pixel) const
{
    if (m_shape == dsNone)
        return false;
    const QRectF b = box();
    if (m_shape == dsPlus || m_shape == dsCrosshair || m_shape == dsSquare)
        return b.contains(pixel);
    return outline(b).contains(pixel);
}

// A crosshair spans the clip rectangle, and each of its lines is drawn only when the centre lies
// strictly inside it. Other shapes are drawn only when their box meets the clip. The text is drawn
// for every shape except none.
void QCPItemDragger::draw(QCPPainter* painter)
{
    if (m_shape == dsNone)
        return;
    painter->setPen(mainPen());
    painter->setBrush(mainBrush());
    const QRectF b = box();
    const QPointF c = b.center();
    const QRect clip = clipRect();
    if (m_shape == dsCrosshair) {
        if (c.y() > clip.top() && c.y() < clip.bottom())
            painter->drawLine(QLineF(clip.left(), c.y(), clip.right(), c.y()));
        if (c.x() > clip.left() && c.x() < clip.right())
            painter->drawLine(QLineF(c.x(), clip.top(), c.x(), clip.bottom()));
    } else if (b.toRect().intersects(clip)) {
        if (m_shape == dsPlus) {
            painter->drawLine(QLineF(b.left(), c.y(), b.right(), c.y()));
            painter->drawLine(QLineF(c.x(), b.top(), c.x(), b.bottom()));
        } else if (m_shape == dsCircle) {
            painter->drawEllipse(b);
        } else if (m_shape == dsSquare) {
            painter->drawRect(b);
        } else {
            painter->drawPath(outline(b));
        }
    }
    painter->setPen(m_textPen);
    painter->setBrush(m_textBrush);
    painter->drawText(b, m_textAlignment, m_text);
}
