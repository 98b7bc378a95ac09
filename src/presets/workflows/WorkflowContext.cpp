/*
 * Gives the preset workflows their file dialogs, about box, progress dialog and offline text. Each
 * file choice starts in the user's documents folder and goes through the context's own function
 * when one is set, else through QFileDialog, so a caller can replace every dialog without touching
 * the workflows.
 */
#include "presets/workflows/WorkflowContext.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>

QString WorkflowContext::existingDirectory(const QString& caption) const
{
    const QString dir = workflow::documentsFolder();
    // A set function takes over entirely, and its empty result means cancelled, as with
    // QFileDialog.
    if (chooseFolder)
        return chooseFolder(caption, dir);
    return QFileDialog::getExistingDirectory(nullptr, caption, dir,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

QString WorkflowContext::openFileName(const QString& caption, const QString& filter) const
{
    const QString dir = workflow::documentsFolder();
    if (chooseOpenFile)
        return chooseOpenFile(caption, dir, filter);
    return QFileDialog::getOpenFileName(nullptr, caption, dir, filter);
}

QString WorkflowContext::saveFileName(const QString& caption, const QString& filter) const
{
    const QString dir = workflow::documentsFolder();
    if (chooseSaveFile)
        return chooseSaveFile(caption, dir, filter);
    return QFileDialog::getSaveFileName(nullptr, caption, dir, filter);
}

namespace workflow {

void showAbout(const WorkflowContext& context, const QString& title, const QString& text)
{
    QMessageBox::about(context.messageParent, title, text);
}

QProgressDialog* createProgressDialog(const QString& label, int maximum)
{
    // Without a parent, so the caller owns the dialog.
    auto* dialog = new QProgressDialog(label, QStringLiteral("Cancel"), 0, maximum);
    dialog->setWindowTitle(QStringLiteral("Progress"));
    dialog->setFixedSize(300, 80);
    // Neither auto close nor auto reset: reaching the maximum leaves the dialog open, so the
    // workflow decides when it goes.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setModal(true);
    dialog->show();
    return dialog;
}

QString unitOfflineText()
{
    return QStringLiteral("The unit went offline, the operation was stopped.");
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace workflow
