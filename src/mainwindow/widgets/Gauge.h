#pragma once

#include <QColor>
#include <QGraphicsScene>
#include <QRect>
#include <QString>

class QGraphicsView;

// A drawn scale with a value bar, kept in its own scene. The range runs from
// the minimum over three coloured zones; the bar takes the colour of the zone
// that holds its value.
class Gauge
{
public:
    Gauge();
    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    // Styles the view, sizes the gauge to it and shows the scene in it.
    virtual void setupView(QGraphicsView* view);
    virtual void setValue(double value);
    virtual void setValues(double value, double textValue);
    virtual void setRect(const QRect& rect) = 0;
    virtual void redraw(QGraphicsScene* scene) = 0;

    QGraphicsScene* scene() { return &m_scene; }

    void setMinimum(double minimum);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_minimum + m_zoneWidth1 + m_zoneWidth2 + m_zoneWidth3; }

    void setZoneWidth1(double width);
    void setZoneWidth2(double width);
    void setZoneWidth3(double width);
    double zoneWidth1() const { return m_zoneWidth1; }
    double zoneWidth2() const { return m_zoneWidth2; }
    double zoneWidth3() const { return m_zoneWidth3; }

    void setMajorStep(double step);
    void setMinorStep(double step);
    double majorStep() const { return m_majorStep; }
    double minorStep() const { return m_minorStep; }

    void setZoneColor1(const QColor& color);
    void setZoneColor2(const QColor& color);
    void setZoneColor3(const QColor& color);
    // The colour of the zone that holds the value.
    QColor zoneColor(double value) const;

    void setBackgroundColor(const QColor& color);
    void setTickColor(const QColor& color);
    void setValueTextColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor tickColor() const { return m_tickColor; }
    QColor valueTextColor() const { return m_valueTextColor; }

    // Fractions of the scale's depth.
    void setMajorTickLength(double length);
    void setMinorTickLength(double length);
    double majorTickLength() const { return m_majorTickLength; }
    double minorTickLength() const { return m_minorTickLength; }

    void setSecondValues(double value, double textValue);
    double value() const { return m_value; }
    double textValue() const { return m_textValue; }
    double secondValue() const { return m_secondValue; }
    double secondTextValue() const { return m_secondTextValue; }

    void setUnitText(const QString& text);
    QString unitText() const { return m_unitText; }

    void setShowValueText(bool show);
    void setShowLabels(bool show);
    bool showValueText() const { return m_showValueText; }
    bool showLabels() const { return m_showLabels; }

    void setLabelPrecision(int decimals);
    void setValuePrecision(int decimals);
    int labelPrecision() const { return m_labelPrecision; }
    int valuePrecision() const { return m_valuePrecision; }

    // True while the scale must be drawn anew before the next value is shown.
    bool isDirty() const { return m_dirty; }

protected:
    ~Gauge() = default;

    QGraphicsScene m_scene;

    double m_minimum = 0.0;
    double m_zoneWidth1 = 30.0;
    double m_zoneWidth2 = 40.0;
    double m_zoneWidth3 = 30.0;
    double m_majorStep = 10.0;
    double m_minorStep = 2.0;
    QColor m_zoneColor1 = Qt::white;
    QColor m_zoneColor2 = Qt::green;
    QColor m_zoneColor3 = Qt::red;
    QColor m_backgroundColor = Qt::transparent;
    QColor m_tickColor = Qt::black;
    QColor m_valueTextColor;
    double m_majorTickLength = 0.25;
    double m_minorTickLength = 0.1;
    double m_value = 0.0;
    double m_textValue = 0.0;
    double m_secondValue = 0.0;
    double m_secondTextValue = 0.0;
    QString m_unitText;
    bool m_showValueText = true;
    bool m_showLabels = true;
    int m_labelPrecision = 0;
    int m_valuePrecision = 0;
    bool m_dirty = true;
};
