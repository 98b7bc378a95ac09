/*
 * Holds the settings shared by every gauge: range, zones, ticks, colours, texts and precisions.
 * Each setter that changes how the scale looks sets the dirty flag, while setSecondValues,
 * setShowValueText and setValuePrecision leave it as it is. Drawing is left to subclasses through
 * setRect and redraw, and setupView hands the view this gauge's own scene.
 */
#include "mainwindow/widgets/Gauge.h"

#include <QGraphicsView>

#include <algorithm>

Gauge::Gauge() = default;

void Gauge::setupView(QGraphicsView* view)
{
    view->setStyleSheet(QStringLiteral("background: transparent"));
    view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
    view->setDragMode(QGraphicsView::NoDrag);
    // The rect leaves 14 pixels below the scale, so a 200x120 view gives a 200x106 rect; setRect
    // is pure virtual, so the subclass sizes itself here.
    setRect(QRect(0, 0, view->width(), view->height() - 14));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setScene(&m_scene);
}

void Gauge::setValue(double) {}

void Gauge::setValues(double, double) {}

void Gauge::setMinimum(double minimum)
{
    m_minimum = minimum;
    m_dirty = true;
}

void Gauge::setZoneWidth1(double width)
{
    // Negative widths become 0, and zoneColor never picks a zone of width 0: with zone 1 at width
    // 0, a value at the minimum takes the second colour.
    m_zoneWidth1 = std::max(width, 0.0);
    m_dirty = true;
}

void Gauge::setZoneWidth2(double width)
{
    m_zoneWidth2 = std::max(width, 0.0);
    m_dirty = true;
}

void Gauge::setZoneWidth3(double width)
{
    m_zoneWidth3 = std::max(width, 0.0);
    m_dirty = true;
}

void Gauge::setMajorStep(double step)
{
    m_majorStep = std::max(step, 0.0);
    m_dirty = true;
}

void Gauge::setMinorStep(double step)
{
    // Clamped against the major step as it is now, so set the major step first: with major 10, a
    // minor step of 15 becomes 10, and lowering the major step later does not clamp the minor step
    // again.
    m_minorStep = std::clamp(step, 0.0, m_majorStep);
    m_dirty = true;
}

void Gauge::setZoneColor1(const QColor& color)
{
    m_zoneColor1 = color;
    m_dirty = true;
}

void Gauge::setZoneColor2(const QColor& color)
{
    m_zoneColor2 = color;
    m_dirty = true;
}

void Gauge::setZoneColor3(const QColor& color)
{
    m_zoneColor3 = color;
    m_dirty = true;
}

QColor Gauge::zoneColor(double value) const
{
    // With the defaults (minimum 0, widths 30, 40 and 30), 29.9 is white, 30 green and 70 red;
    // values below the minimum take zone 1 and values above the maximum take zone 3.
    if (value < m_minimum + m_zoneWidth1)
        return m_zoneColor1;
    if (value < m_minimum + m_zoneWidth1 + m_zoneWidth2)
        return m_zoneColor2;
    return m_zoneColor3;
}

void Gauge::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    m_dirty = true;
}

void Gauge::setTickColor(const QColor& color)
{
    m_tickColor = color;
    m_dirty = true;
}

void Gauge::setValueTextColor(const QColor& color)
{
    m_valueTextColor = color;
    m_dirty = true;
}

void Gauge::setMajorTickLength(double length)
{
    m_majorTickLength = std::max(length, 0.0);
    m_dirty = true;
}

void Gauge::setMinorTickLength(double length)
{
    m_minorTickLength = std::max(length, 0.0);
    m_dirty = true;
}

void Gauge::setSecondValues(double value, double textValue)
{
    m_secondValue = value;
    m_secondTextValue = textValue;
}

void Gauge::setUnitText(const QString& text)
{
    m_unitText = text;
    m_dirty = true;
}

void Gauge::setShowValueText(bool show)
{
    m_showValueText = show;
}

void Gauge::setShowLabels(bool show)
{
    m_showLabels = show;
    m_dirty = true;
}

void Gauge::setLabelPrecision(int decimals)
{
    m_labelPrecision = decimals;
    m_dirty = true;
}

void Gauge::setValuePrecision(int decimals)
{
    m_valuePrecision = decimals;
}
