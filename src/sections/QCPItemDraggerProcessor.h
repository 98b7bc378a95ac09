#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

class QCPItemDragger;
class QCustomPlot;
class QMouseEvent;

// Mouse handling of the markers of one plot: picks the marker under the cursor (the one
// added last wins), moves it while the left button is held and reports right-button
// drags as a horizontal ratio (a tenth of the plot width is 1.0).
class QCPItemDraggerProcessor : public QObject
{
    Q_OBJECT
public:
    explicit QCPItemDraggerProcessor(QCustomPlot* plot);

    int findDraggerAt(const QPointF& pixel) const;
    void selectDragger(int index);
    int currentIndex() const { return m_currentIndex; }
    bool isDragging() const { return m_dragging; }

    // In order of addition; the plots append their markers here.
    QList<QCPItemDragger*> m_draggers;

signals:
    void rightMouseDragged(int i, double ratio);
    void beginRightButtonDragging(int i);

private slots:
    void processMousePress(QMouseEvent* event);
    void processMouseRelease(QMouseEvent* event);
    void processMouseMove(QMouseEvent* event);

private:
    QCustomPlot* m_ParentPlot;
    int m_currentIndex = -1;
    bool m_dragging = false;
    bool m_leftButton = false;
    QPointF m_dragStartPos;
};
