#pragma once

#include "qcustomplot.h"

// A plot marker of a given shape, size, colour and text at one position. It moves in
// pixel space within a limit rectangle and its lock rules; picking is left to
// QCPItemDraggerProcessor.
class QCPItemDragger : public QCPAbstractItem
{
    Q_OBJECT
public:
    enum DraggerShape
    {
        dsNone = 0,
        dsPlus = 1,
        dsCrosshair = 2,
        dsCircle = 3,
        dsSquare = 4,
        dsTriangle1 = 5,
        dsTriangle2 = 6
    };
    Q_ENUM(DraggerShape)

    enum LockType
    {
        NoLock = 0,
        LockToLeft = 1,
        LockToRight = 2,
        LockToTop = 4,
        LockToBottom = 8,
        LockToX = 16,
        LockToY = 32
    };
    Q_DECLARE_FLAGS(LockTypes, LockType)
    Q_FLAG(LockTypes)

    explicit QCPItemDragger(QCustomPlot* parentPlot);

    void setPen(const QPen& pen) { m_pen = pen; }
    void setSelectedPen(const QPen& pen) { m_selectedPen = pen; }
    void setTextPen(const QPen& pen) { m_textPen = pen; }
    void setBrush(const QBrush& brush) { m_brush = brush; }
    void setSelectedBrush(const QBrush& brush) { m_selectedBrush = brush; }
    void setTextBrush(const QBrush& brush) { m_textBrush = brush; }
    void setSize(double size) { m_size = size; }
    void setShape(DraggerShape shape) { m_shape = shape; }
    void setText(int n) { m_text = QString::number(n); }

    QString text() const { return m_text; }
    double size() const { return m_size; }
    DraggerShape shape() const { return m_shape; }
    QPen mainPen() const;
    QBrush mainBrush() const;

    // Limits in plot coordinates, turned at once into the pixel limit rectangle.
    void setLimits(double keyMin, double keyMax, double valueMin, double valueMax);
    QRectF limitRect() const { return m_limitRect; }

    // Tests a pixel against the marker's outline.
    bool containsPoint(const QPointF& pixel) const;

    // Moves the marker to the coordinates without any signal.
    void placeAtCoords(double key, double value);

    double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;

    QCPItemPosition* const position;

    int m_textAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    int m_lockType = NoLock;
    QPointF m_lockPixel;

signals:
    void positionChanged(const QCPItemPosition* position);

public slots:
    void updatePixelPosition(const QPointF& point, bool fireEvent = true);
    void updatePositionCoords(double key, double value);

protected:
    void draw(QCPPainter* painter) override;

private:
    QRectF effectiveLimitRect() const;
    QPointF constrainPixel(const QPointF& point) const;
    QRectF box() const;
    QPainterPath outline(const QRectF& box) const;

    QString m_text;
    QPen m_pen{Qt::black};
    QPen m_selectedPen;
    QPen m_textPen{Qt::black};
    QBrush m_brush{Qt::NoBrush};
    QBrush m_selectedBrush{Qt::NoBrush};
    QBrush m_textBrush{Qt::black, Qt::SolidPattern};
    double m_size = 6.0;
    DraggerShape m_shape = dsCircle;
    QRectF m_limitRect;
    double m_keyMin = 0.0;
    double m_keyMax = 0.0;
    double m_valueMin = 0.0;
    double m_valueMax = 0.0;
    QPointF m_lastPixel;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QCPItemDragger::LockTypes)
Q_DECLARE_METATYPE(const QCPItemPosition*)
