/*
 * Polls every 20 ms for the active modal dialog and hands each new one the next queued action. The
 * pointer to the last dialog handled keeps one dialog from being acted on twice.
 */
#include "DialogSequence.h"

#include "ModalDialogDriver.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace zortest {

DialogSequence::DialogSequence(QList<Action> actions)
    : m_actions(std::move(actions))
{
    connect(&m_timer, &QTimer::timeout, this, &DialogSequence::poll);
    m_timer.start(20);
}

void DialogSequence::poll()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Message boxes are left to MessageBoxCloser.
    if (!dialog || !dialog->isVisible() || qobject_cast<QMessageBox*>(dialog))
        return;
    // An action that left its dialog open: close it rather than act twice.
    if (dialog == m_last) {
        qWarning("dialog %s left open by its test; rejecting it", qPrintable(m_seen.last()));
        dialog->reject();
        return;
    }
    // m_last is a QPointer, so it becomes null when its dialog is deleted. A later dialog created
    // at the same address is then not mistaken for it.
    m_last = dialog;
    m_seen << (dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                              : dialog->objectName());
    // Cancel is the fallback, so extra dialogs close instead of blocking.
    const Action action =
        m_actions.isEmpty() ? closingAction(QStringLiteral("Cancel")) : m_actions.takeFirst();
    // The action runs inside the dialog's own exec loop, from this timer slot.
    action(*dialog);
}

} // namespace zortest
