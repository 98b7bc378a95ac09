#pragma once

#include <QString>
#include <functional>

class ICmdSender;
class QProgressDialog;
class QWidget;
class SubjectStore;

// What a preset workflow needs of the windows above it. The menu that starts a
// workflow fills it in; every member may stay empty.
struct WorkflowContext
{
    // Parent of the workflow's message boxes (the mixer window).
    QWidget* messageParent = nullptr;
    // The user interface's mirror of the unit shown; the unit's own store when null.
    SubjectStore* uiStore = nullptr;
    // The sender of the unit shown; the unit's own sender when null.
    ICmdSender* uiCmdSender = nullptr;

    // File dialogs (caption, start folder[, filter]) -> the chosen path, empty when
    // cancelled. QFileDialog's own dialogs when not set.
    std::function<QString(const QString& caption, const QString& dir)> chooseFolder;
    std::function<QString(const QString& caption, const QString& dir, const QString& filter)> chooseOpenFile;
    std::function<QString(const QString& caption, const QString& dir, const QString& filter)> chooseSaveFile;

    QString existingDirectory(const QString& caption) const;
    QString openFileName(const QString& caption, const QString& filter) const;
    QString saveFileName(const QString& caption, const QString& filter) const;
};

namespace workflow {

// An about-style box over the context's parent; returns when it is closed.
void showAbout(const WorkflowContext& context, const QString& title, const QString& text);

// The modal progress dialog of the workflows, without parent, shown at once.
QProgressDialog* createProgressDialog(const QString& label, int maximum);

// Shown when the unit goes offline while a workflow waits for it.
QString unitOfflineText();

// The user's documents folder, where the file dialogs start.
QString documentsFolder();

} // namespace workflow
