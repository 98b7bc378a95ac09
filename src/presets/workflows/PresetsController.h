#pragma once

#include "presets/workflows/WorkflowContext.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class Device;
class PresetData;
class QProgressDialog;
struct DevicePresetAttributes;

// Downloads every preset a unit stores, one request at a time: the list of
// occupied locations (command 19), then each listed location in ascending order
// (command 3). Each preset goes to handlePreset as a PresetData. Subclasses drive
// the progress dialog and end every run with closeProgress.
//
// Cancel in the progress dialog, or the unit going offline, stops the run: no
// further request goes out and late replies are ignored. Deleting the object
// disconnects it from the unit.
class PresetsController : public QObject
{
    Q_OBJECT
public:
    explicit PresetsController(Device* device, WorkflowContext context = WorkflowContext(),
                               QObject* parent = nullptr);
    ~PresetsController() override;

    bool isBusy() const { return m_busy; }

signals:
    // A run has ended: true when its work was done, false when it failed or stopped.
    void finished(bool succeeded);

protected:
    void start();
    void showProgress(const QString& label, int maximum);
    void updateProgress(const QString& label, int value);
    void setProgressMaximum(int maximum);
    void closeProgress();
    // closeProgress, then finished.
    void endRun(bool succeeded);

    virtual void onStart() = 0;
    virtual void onPresetsListReceived() = 0;
    virtual void onProgress() = 0;
    virtual bool handlePreset(PresetData& preset) = 0;
    virtual void onNoPresets() = 0;
    virtual void onFinish() = 0;
    virtual void onDataIncorrect() = 0;
    // The run was stopped by Cancel or by the unit going offline.
    virtual void onStopped() {}

    Device* m_device;
    WorkflowContext m_context;
    bool m_busy = false;
    QPointer<QProgressDialog> m_progress;
    QVector<int> m_validIndexes;
    int m_current = 0;

private:
    enum class Awaiting
    {
        Nothing,
        List,
        Preset,
    };

    void onReceivedPresetsList(const int* vails);
    void onReceivedPresetAttributes(const DevicePresetAttributes& devicePreset);
    void parseValidPresetIndexes(const int* vails);
    void requestCurrentPreset();
    void stop(bool offline);

    Awaiting m_awaiting = Awaiting::Nothing;
};
