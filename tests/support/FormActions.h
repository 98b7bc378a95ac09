#pragma once

#include <QMetaType>
#include <QString>
#include <functional>

class QWidget;

namespace zortest {

// A user's action on a widget below a window, found by its object name (a missing one
// ends the test program). Fits a table column of its own.
using FormAction = std::function<void(QWidget& window)>;

FormAction moveSlider(const QString& name, int position);
// Selects a double spin box's text, types over it and presses Return.
FormAction enterLevel(const QString& name, const QString& typed);
FormAction click(const QString& name);
// Clears a line edit, types and presses Return.
FormAction typeName(const QString& name, const QString& typed);
// Any spin box: selects its text, types over it and presses Return.
FormAction typeValue(const QString& name, const QString& typed);
// Picks the item of a combo box.
FormAction choose(const QString& name, int index);

} // namespace zortest

Q_DECLARE_METATYPE(zortest::FormAction)
