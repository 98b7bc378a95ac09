#pragma once

#include <QDialogButtonBox>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

namespace zortest {

// Runs a dialog with exec() and, once it is on screen, calls the action, which
// is meant to close it. Should the action leave it open, the dialog is
// rejected after a few seconds so that no test is ever left waiting; the
// caller sees that as a rejected result.
int execDriven(QDialog& dialog, const std::function<void(QDialog&)>& action);

// For a dialog that the code under test runs with exec(): once a modal dialog whose
// object name is the name, or whose class inherits the class of that name, is the
// active modal widget, calls the action, which is meant to close it. A dialog that
// does not appear, or is left open, is rejected after a few seconds with a warning, so
// no test is ever left waiting. Returns the watcher, which goes by itself once done;
// delete it to stop waiting for a dialog that should not come.
QPointer<QObject> whenModalShown(const QString& nameOrClass, const std::function<void(QDialog&)>& action);

// Clicks a standard button of the dialog's "buttonBox"; false when the box or
// the button is missing or disabled.
bool clickStandardButton(QDialog& dialog, QDialogButtonBox::StandardButton which);

// The closing actions by name: "Ok", "Cancel", "Yes", "No" (button clicks),
// "Escape" and "Return" (key presses; Return goes to the focused widget) and "Close"
// (the window's close button).
std::function<void(QDialog&)> closingAction(const QString& name);

// A dialog window whose title bar offers a close button and nothing else (no
// minimise, maximise or context-help button).
bool hasCloseButtonOnly(const QWidget& window);

} // namespace zortest
