#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QStringList>

class QComboBox;
class QLabel;
class QObject;
class QSlider;
class QWidget;

namespace zortest {

// Reads "objectName.property=expected" checks against the children of root and returns
// them with the values actually found in place of the expected ones (so a test can
// compare the result with its checks). A child that does not exist reads as empty.
QStringList shownProperties(const QObject* root, const QStringList& checks);

// The pixel a widget's window shows on screen at a point of the widget: what its backing
// store holds, not a fresh rendering of the widget.
QRgb pixelOnScreen(const QWidget* widget, const QPoint& at);

// Where a slider's handle lies, in the slider, when the slider stands at a value.
QRect sliderHandleRect(const QSlider* slider, int value);

// Width a combo box has for the text of its current item.
int comboTextRoom(const QComboBox* box);

// Points of a widget (on a grid over its area) where its window shows another widget on
// top of it; empty when nothing covers it.
QList<QPoint> coveredPoints(const QWidget* widget);

// The part of a widget, in its own coordinates, that its parents up to its window leave
// visible; the widget's whole rectangle when none of them cuts it off.
QRect unclippedRect(const QWidget* widget);

// Room a label has for its text: its contents less its margins and its indent.
QSize labelTextRoom(const QLabel* label);

} // namespace zortest
