/*
 * An empty scrollContentsBy drops every scroll offset, so the viewport is never shifted.
 */
#include "mainwindow/widgets/QGraphicsViewNoScroll.h"

QGraphicsViewNoScroll::QGraphicsViewNoScroll(QWidget* parent)
    : QGraphicsView(parent)
{}

void QGraphicsViewNoScroll::scrollContentsBy(int, int) {}
