#pragma once

#include "mainwindow/widgets/Gauge.h"

#include <limits>

class QGraphicsRectItem;
class QGraphicsTextItem;

// A straight scale, vertical by default: ticks, labels, a value bar and a
// value text in the gauge's scene.
class LinearGaugeScene : public Gauge
{
public:
    LinearGaugeScene();
    ~LinearGaugeScene() = default;

    void setValue(double value) override;
    void setValues(double value, double textValue) override;
    void setRect(const QRect& rect) override;
    void redraw(QGraphicsScene* scene) override;
    // Replaces the bars and the value text; the scale stays.
    virtual void updateValues(QGraphicsScene* scene);

    QRect rect() const { return m_rect; }

    // Where bars start; outside the range they start at the minimum.
    void setBarOrigin(double origin);
    double barOrigin() const { return m_barOrigin; }
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_orientation; }
    void setSecondValueBar(bool on);
    void setSecondValueText(bool on);
    // Ticks on the far side of the scale instead of the near side.
    void setTicksOnFarSide(bool on);
    void setTicksOnBothSides(bool on);

    // Position of a value along the scale (clamped into the range), in scene units.
    double position(double value) const;

private:
    void drawTicks(QGraphicsScene* scene, double step, double length, double penWidth);
    void drawLabels(QGraphicsScene* scene);
    QGraphicsRectItem* addBar(QGraphicsScene* scene, double value, const QColor& color);
    double barStart() const;
    double depth() const;

    double m_barOrigin = std::numeric_limits<double>::max();
    Qt::Orientation m_orientation = Qt::Vertical;
    bool m_secondValueBar = false;
    bool m_secondValueText = false;
    bool m_ticksOnFarSide = false;
    bool m_ticksOnBothSides = false;
    QRect m_rect;
    QGraphicsRectItem* m_barItem = nullptr;
    QGraphicsRectItem* m_secondBarItem = nullptr;
    QGraphicsTextItem* m_valueTextItem = nullptr;
};
