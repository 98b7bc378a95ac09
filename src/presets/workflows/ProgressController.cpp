/*
 * Gives a workflow one progress dialog and a busy flag. Cancel closes the dialog and calls
 * onCanceled only if a run was busy. closeProgress, used on both paths, clears m_busy so that
 * later replies are ignored.
 */
#include "presets/workflows/ProgressController.h"

#include "presets/workflows/Logging.h"
#include "presets/workflows/WorkflowContext.h"

#include <QProgressDialog>

ProgressController::ProgressController(QObject* parent)
    : QObject(parent)
{}

ProgressController::~ProgressController()
{
    delete m_progress.data();
}

void ProgressController::showProgress(const QString& label, int maximum)
{
    if (m_progress)
        return;
    m_progress = workflow::createProgressDialog(label, maximum);
    connect(m_progress.data(), &QProgressDialog::canceled, this, [this]() {
        // Read before closeProgress clears it, so onCanceled runs only for a live run.
        const bool wasBusy = m_busy;
        closeProgress();
        if (wasBusy)
            onCanceled();
    });
}

void ProgressController::updateProgress(const QString& label, int step)
{
    qCDebug(lcWorkflows).noquote() << "updateProgress step = " << step;
    // A modal dialog handles events in setValue; Cancel may close it there.
    if (m_progress)
        m_progress->setValue(step);
    if (m_progress)
        m_progress->setLabelText(label);
}

void ProgressController::closeProgress()
{
    m_busy = false;
    if (m_progress) {
        qCDebug(lcWorkflows) << "m_progress close()";
        QProgressDialog* dialog = m_progress;
        m_progress = nullptr;
        // Disconnected first, so closing can't trigger the cancel handler again.
        dialog->disconnect(this);
        dialog->close();
        dialog->deleteLater();
    }
}
