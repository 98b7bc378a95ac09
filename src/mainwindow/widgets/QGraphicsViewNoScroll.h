#pragma once

#include <QGraphicsView>

// A graphics view whose contents never scroll.
class QGraphicsViewNoScroll : public QGraphicsView
{
    Q_OBJECT
public:
    explicit QGraphicsViewNoScroll(QWidget* parent = nullptr);

protected:
    void scrollContentsBy(int dx, int dy) override;
};
