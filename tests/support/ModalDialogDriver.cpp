/*
 * Drives dialogs in tests so that no modal loop can block a run. execDriven schedules the action
 * inside the dialog's own exec loop; whenModalShown polls for a dialog that the code under test
 * opens and acts on it once. closingAction turns a name into an action that clicks a standard
 * button through clickStandardButton, sends a key, or closes the window. Both drivers end with a
 * timed reject and a warning when the dialog stays open, so a test fails by its result instead of
 * hanging.
 */
#include "ModalDialogDriver.h"

#include "Timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace zortest {

int execDriven(QDialog& dialog, const std::function<void(QDialog&)>& action)
{
    // A zero timer fires only once exec() is running its event loop; with the dialog as context,
    // the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, action] { action(dialog); });
    QTimer::singleShot(zortest::timeout(5000), &dialog, [&dialog] {
        if (dialog.isVisible()) {
            qWarning("dialog %s left open by its test; rejecting it", qPrintable(dialog.objectName()));
            dialog.reject();
        }
    });
    // Returns whatever code closed the dialog, including the reject from the timer above.
    return dialog.exec();
}

QPointer<QObject> whenModalShown(const QString& nameOrClass, const std::function<void(QDialog&)>& action)
{
    // Parented to qApp so the watcher outlives the caller's scope; finish removes it with
    // deleteLater.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    // The state lives in shared pointers because the lambda is copied by value and must see
    // changes across ticks.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    auto acted = std::make_shared<bool>(false);
    // QPointer goes null when the dialog is deleted, which also counts as gone below.
    auto handled = std::make_shared<QPointer<QDialog>>();
    const auto finish = [poll] {
        poll->stop();
        poll->deleteLater();
    };
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        // One clock covers both waiting and closing, so a dialog acted on after the timeout is
        // rejected on the next tick.
        const bool late = started->elapsed() > zortest::timeout(5000);
        if (*acted) {
            // Acted on; make sure it went away.
            if (*handled && (*handled)->isVisible() && late) {
                qWarning("dialog %s left open by its test; rejecting it", qPrintable(nameOrClass));
                (*handled)->reject();
            }
            if (!*handled || !(*handled)->isVisible())
                finish();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() &&
            (dialog->objectName() == nameOrClass || dialog->inherits(qPrintable(nameOrClass)))) {
            *acted = true;
            *handled = dialog;
            action(*dialog);
            return;
        }
        if (late) {
            qWarning("no dialog %s appeared", qPrintable(nameOrClass));
            // On timeout, whatever dialog is then the active modal one is rejected, even though it
            // did not match.
            if (dialog)
                dialog->reject();
            finish();
        }
    });
    poll->start();
    // The returned QPointer becomes null once deleteLater has run.
    return poll;
}

bool clickStandardButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // Only a button box named "buttonBox" is searched; other boxes in the dialog are ignored.
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* button = box ? box->button(which) : nullptr;
    if (!button || !button->isEnabled())
        return false;
    // A synthesised mouse click goes through the button as a user's click would.
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

std::function<void(QDialog&)> closingAction(const QString& name)
{
    // Built once, on the first call.
    static const QHash<QString, QDialogButtonBox::StandardButton> buttons{
        {QStringLiteral("Ok"), QDialogButtonBox::Ok},
        {QStringLiteral("Cancel"), QDialogButtonBox::Cancel},
        {QStringLiteral("Yes"), QDialogButtonBox::Yes},
        {QStringLiteral("No"), QDialogButtonBox::No},
    };
    if (buttons.contains(name)) {
        const QDialogButtonBox::StandardButton which = buttons.value(name);
        return [which](QDialog& dialog) { clickStandardButton(dialog, which); };
    }
    if (name == QLatin1String("Escape"))
        return [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
    if (name == QLatin1String("Return")) {
        // Where the user's Enter lands: the focused widget, else the dialog.
        return [](QDialog& dialog) {
            QWidget* focus = dialog.focusWidget();
            QTest::keyClick(focus ? focus : &dialog, Qt::Key_Return);
        };
    }
    if (name == QLatin1String("Close"))
        return [](QDialog& dialog) { dialog.close(); };
    // qFatal ends the process, so the empty return only satisfies the return type.
    qFatal("unknown closing action %s", qPrintable(name));
    return {};
}

bool hasCloseButtonOnly(const QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowFlags unwanted = Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowMaximizeButtonHint | Qt::WindowShadeButtonHint |
                                     Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint;
    // For example Qt::Dialog with close and title hints passes, while adding
    // WindowContextHelpButtonHint makes it fail.
    return window.windowType() == Qt::Dialog && (flags & Qt::WindowCloseButtonHint) && !(flags & unwanted);
}

} // namespace zortest
