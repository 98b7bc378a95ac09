#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zortest {

// Drives and reads the widgets below a window by object name, for tables of edits and
// expected states.
//
// An edit "name=value" sets a QAbstractSlider, QSpinBox or QDoubleSpinBox value, or a
// QComboBox's current index, as a user's commit does (the widget emits its signal).
void applyEdit(QWidget* root, const QString& edit);
void applyEdits(QWidget* root, const QStringList& edits);
// "name=shown": a slider's value, a spin box's text (prefix, suffix and special texts
// included), a combo box's current index.
QString widgetState(QWidget* root, const QString& name);
// The states of the names of "name=shown" lines, in the same form.
QStringList widgetStates(QWidget* root, const QStringList& expected);

} // namespace zortest
