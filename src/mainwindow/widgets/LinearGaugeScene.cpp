/*
 * Draws a straight gauge into the scene it is given: a fixed scale of minor ticks, major ticks and
 * labels, with value bars and value text over it. The layout setters only mark the scale dirty.
 * The next setValues then calls redraw, which clears the scene and rebuilds the scale before
 * updateValues runs. When the scale is clean, setValues calls only updateValues, which deletes the
 * bars and text and adds them again. position maps a value to a scene coordinate, and ticks,
 * labels, bars and text all use it.
 */
#include "mainwindow/widgets/LinearGaugeScene.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Ticks of one kind never exceed this count, whatever the step.
constexpr int kMaxTicks = 10000;

// Mean of each channel, alpha included, rounded down by integer division; for example, red 255 and
// red 0 give 127.
QColor blend(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2,
                  (a.alpha() + b.alpha()) / 2);
}

} // namespace

LinearGaugeScene::LinearGaugeScene() = default;

void LinearGaugeScene::setValue(double value)
{
    setValues(value, value);
}

void LinearGaugeScene::setValues(double value, double textValue)
{
    m_value = value;
    m_textValue = textValue;
    // redraw ends by calling updateValues itself, so either branch refreshes the bars and text.
    if (m_dirty)
        redraw(&m_scene);
    else
        updateValues(&m_scene);
}

void LinearGaugeScene::setRect(const QRect& rect)
{
    m_rect = rect;
    m_dirty = true;
}

void LinearGaugeScene::setBarOrigin(double origin)
{
    m_barOrigin = origin;
    m_dirty = true;
}

void LinearGaugeScene::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    m_dirty = true;
}

void LinearGaugeScene::setSecondValueBar(bool on)
{
    m_secondValueBar = on;
    m_dirty = true;
}

void LinearGaugeScene::setSecondValueText(bool on)
{
    m_secondValueText = on;
    m_dirty = true;
}

void LinearGaugeScene::setTicksOnFarSide(bool on)
{
    m_ticksOnFarSide = on;
    m_dirty = true;
}

void LinearGaugeScene::setTicksOnBothSides(bool on)
{
    m_ticksOnBothSides = on;
    m_dirty = true;
}

double LinearGaugeScene::depth() const
{
    // Extent across the scale: the width of a vertical scale, the height of a horizontal one.
    return m_orientation == Qt::Vertical ? m_rect.width() : m_rect.height();
}

double LinearGaugeScene::position(double value) const
{
    const double range = maximum() - m_minimum;
    // Values outside the range are clamped to its ends; an empty or inverted range puts every
    // value at the start. Example: minimum -48, maximum 0, value -12 gives fraction 0.75, and on a
    // vertical scale 200 high, y = 200 - 150 = 50.
    const double fraction = range > 0.0 ? (std::clamp(value, m_minimum, maximum()) - m_minimum) / range : 0.0;
    // A vertical scale grows upward, so the minimum lies at the bottom edge, y = height.
    if (m_orientation == Qt::Vertical)
        return m_rect.height() - fraction * m_rect.height();
    return fraction * m_rect.width();
}

void LinearGaugeScene::redraw(QGraphicsScene* scene)
{
    scene->setBackgroundBrush(m_backgroundColor);
    scene->clear();
    // clear() has already deleted the bars and text, so the pointers are reset here; otherwise
    // updateValues would delete them a second time.
    m_barItem = nullptr;
    m_secondBarItem = nullptr;
    m_valueTextItem = nullptr;
    scene->setSceneRect(0, 0, m_rect.width(), m_rect.height());
    // Minor ticks are drawn first, so the wider major ticks lie on top wherever the two coincide.
    drawTicks(scene, m_minorStep, m_minorTickLength, 1.0);
    drawTicks(scene, m_majorStep, m_majorTickLength, 1.5);
    drawLabels(scene);
    // Cleared before updateValues, so the next setValues takes the cheaper path.
    m_dirty = false;
    updateValues(scene);
}

void LinearGaugeScene::drawTicks(QGraphicsScene* scene, double step, double tickLength, double penWidth)
{
    if (step <= 0.0 || tickLength <= 0.0)
        return;
    const double range = maximum() - m_minimum;
    // Counted from the minimum so that rounding never loses the last tick.
    const int count = int(std::min(std::floor(range / step + 1e-9), double(kMaxTicks)));
    // The tick length is a fraction of the depth; 0.6 on a scale 20 wide gives ticks 12 long.
    const double across = tickLength * depth();
    const double far = depth();
    QPen pen(m_tickColor, penWidth);
    // Both-sides overrides far-side; with neither flag set, ticks start at the near edge, 0.
    const bool nearSide = m_ticksOnBothSides || !m_ticksOnFarSide;
    const bool farSide = m_ticksOnBothSides || m_ticksOnFarSide;
    // Inclusive bound: a range of 48 with step 6 gives count 8 and nine ticks, the minimum
    // included.
    for (int i = 0; i <= count; ++i) {
        const double at = position(m_minimum + i * step);
        if (m_orientation == Qt::Vertical) {
            if (nearSide)
                scene->addLine(0, at, across, at, pen);
            if (farSide)
                scene->addLine(far - across, at, far, at, pen);
        } else {
            if (nearSide)
                scene->addLine(at, 0, at, across, pen);
            if (farSide)
                scene->addLine(at, far - across, at, far, pen);
        }
    }
}

void LinearGaugeScene::drawLabels(QGraphicsScene* scene)
{
    // Labels appear only when major ticks are drawn, one per major step.
    if (!m_showLabels || m_majorStep <= 0.0 || m_majorTickLength <= 0.0)
        return;
    const double range = maximum() - m_minimum;
    // Same count as the major ticks, so each label belongs to one tick.
    const int count = int(std::min(std::floor(range / m_majorStep + 1e-9), double(kMaxTicks)));
    const double across = m_majorTickLength * depth();
    const QFont font(QStringLiteral("Times"), 12);
    for (int i = 0; i <= count; ++i) {
        const double value = m_minimum + i * m_majorStep;
        QGraphicsTextItem* label =
            scene->addText(QStringLiteral("%1").arg(value, 0, 'f', m_labelPrecision), font);
        label->setDefaultTextColor(m_tickColor);
        const QRectF box = label->boundingRect();
        const double at = position(value);
        // Beside the tick, on the open side of the scale.
        const bool far = m_ticksOnFarSide && !m_ticksOnBothSides;
        if (m_orientation == Qt::Vertical) {
            // On the far side, the label ends where its tick begins; otherwise it starts where the
            // near tick ends.
            const double x = far ? depth() - across - box.width() : across;
            // Centred on the tick's position along the scale.
            label->setPos(x, at - box.height() / 2);
        } else {
            const double y = far ? depth() - across - box.height() : across;
            label->setPos(at - box.width() / 2, y);
        }
    }
}

double LinearGaugeScene::barStart() const
{
    // m_barOrigin defaults to the largest double, so bars start at the minimum until an origin
    // inside the range is set.
    return (m_barOrigin >= m_minimum && m_barOrigin <= maximum()) ? m_barOrigin : m_minimum;
}

QGraphicsRectItem* LinearGaugeScene::addBar(QGraphicsScene* scene, double value, const QColor& color)
{
    const double from = position(barStart());
    const double to = position(value);
    QRectF bar;
    if (m_orientation == Qt::Vertical)
        bar = QRectF(0, std::min(from, to), depth(), std::abs(to - from));
    else
        bar = QRectF(std::min(from, to), 0, std::abs(to - from), depth());
    // A transparent pen, so only the fill shows.
    QPen pen(Qt::transparent);
    pen.setWidthF(0.1);
    QGraphicsRectItem* item = scene->addRect(bar, pen, QBrush(color));
    // Below the default z of 0, so ticks and labels stay visible over the bar.
    item->setZValue(-1);
    return item;
}

void LinearGaugeScene::updateValues(QGraphicsScene* scene)
{
    // Deleting a graphics item removes it from its scene; after a redraw these pointers are null,
    // so nothing is deleted twice.
    delete m_barItem;
    delete m_secondBarItem;
    delete m_valueTextItem;
    m_barItem = nullptr;
    m_secondBarItem = nullptr;
    m_valueTextItem = nullptr;

    const QColor first = zoneColor(m_value);
    m_barItem = addBar(scene, m_value, first);
    if (m_secondValueBar) {
        const QColor second = zoneColor(m_secondValue);
        m_secondBarItem = addBar(scene, m_secondValue, second);
        // Where both bars cover the scale the shorter one lies on top in the
        // blend of both colours.
        const double from = position(barStart());
        const double a = position(m_value) - from;
        const double b = position(m_secondValue) - from;
        // The product is positive only when both bars go the same way from the origin. Example:
        // origin at y 100, values at y 40 and 70 give a = -60 and b = -30, so the second bar is
        // shorter and takes the blend.
        if (a * b > 0.0) {
            const bool secondShorter = std::abs(b) < std::abs(a);
            QGraphicsRectItem* shorter = secondShorter ? m_secondBarItem : m_barItem;
            QGraphicsRectItem* longer = secondShorter ? m_barItem : m_secondBarItem;
            shorter->setBrush(blend(first, second));
            shorter->setZValue(-1);
            // The longer bar goes underneath, so the shorter blended bar covers their overlap.
            longer->setZValue(-2);
        }
    }

    if (m_showValueText) {
        QString text = QStringLiteral("%1").arg(m_textValue, 0, 'f', m_valuePrecision);
        if (m_secondValueText)
            text += QStringLiteral(" : %1").arg(m_secondTextValue, 0, 'f', m_valuePrecision);
        m_valueTextItem = scene->addText(text);
        m_valueTextItem->setDefaultTextColor(m_valueTextColor);
        const QRectF box = m_valueTextItem->boundingRect();
        // The text is centred on the middle of the range; for -48 to 0 that is -24.
        const double middle = position(m_minimum + (maximum() - m_minimum) / 2);
        if (m_orientation == Qt::Vertical)
            m_valueTextItem->setPos((depth() - box.width()) / 2, middle - box.height() / 2);
        else
            m_valueTextItem->setPos(middle - box.width() / 2, (depth() - box.height()) / 2);
    }
}
