#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;

// Owns the progress dialog of a workflow. Cancel in the dialog ends the run:
// closeProgress clears the busy flag, so late replies are ignored.
class ProgressController : public QObject
{
    Q_OBJECT
public:
    explicit ProgressController(QObject* parent = nullptr);
    ~ProgressController() override;

    bool isBusy() const { return m_busy; }

protected:
    // Creates and shows the dialog unless one exists.
    void showProgress(const QString& label, int maximum);
    void updateProgress(const QString& label, int step);
    void closeProgress();
    // Called after Cancel has closed the dialog.
    virtual void onCanceled() {}

    bool m_busy = false;
    QPointer<QProgressDialog> m_progress;
};
