#pragma once

#include "presets/files/PresetDataConverter.h"
#include "presets/workflows/ProgressController.h"
#include "presets/workflows/WorkflowContext.h"
#include "store/PresetAccessRule.h"

#include <QByteArray>
#include <QFileInfoList>

class Device;
class PresetData;
struct FileContainerContent;

// Result of one restore step.
enum RestoreStepResult
{
    STEP_DONE = 0,        // no file left
    STEP_SENT = 1,        // a record went out; the acknowledgement continues
    STEP_SKIPPED = 2,     // go on with the next file at once
    STEP_MEMORY_FULL = 3, // no empty location
    STEP_ABORTED = 4,     // a question was closed without an answer
    STEP_FILE_ERROR = 5,  // not a readable preset file
};

// Restores the preset files of a folder onto a unit, one file after the other
// (command 19 once, then command 20 per file, each after the previous
// acknowledgement). Read-only locations are protected and an occupied one is only
// overwritten when the user agrees; developer mode sends every preset to its own
// location. Every end, Cancel included, asks the unit for its state and preset names.
//
// Start: new RestorePresets(device, context), then onRestorePresets().
class RestorePresets : public ProgressController
{
    Q_OBJECT
public:
    static constexpr int kLocationCount = 100;

    explicit RestorePresets(Device* device, WorkflowContext context = WorkflowContext(),
                            QObject* parent = nullptr);
    ~RestorePresets() override;

public slots:
    void onRestorePresets();

signals:
    // A restore has ended: true when every file was handled.
    void finished(bool succeeded);

protected:
    void onCanceled() override;

private:
    bool selectPresetFiles();
    void start();
    void clearPresetSlots();
    void onReceivedValidPresetList(const int* vails);
    void onReceivedRestorePresetAck(int ackValue);
    void processFiles();
    RestoreStepResult restoreNextPresetFile();
    void updateStepProgress(int step);
    RestoreStepResult restorePreset(const PresetData& preset);
    RestoreStepResult restoreCheckedPreset(const PresetData& preset);
    RestoreStepResult handleReadOnlyLocation(const PresetData& preset);
    RestoreStepResult handleOccupiedLocation(const PresetData& preset);
    int askReadOnlyLocation(const PresetData& preset);
    int askOverwrite(const PresetData& preset);
    RestoreStepResult saveToEmptyLocation(const PresetData& preset);
    void sendRestorePresetCommand(PresetData& preset);
    void showSuccess();
    void onPresetMemoryFull();
    void onPresetFileError();
    void onAborted();
    void onUnitOffline();
    // Shows the end's message; false when this object went away meanwhile.
    bool showEnd(const QString& text);
    void finish(bool succeeded);
    void requestUnitRefresh();
    SubjectStore* uiStore() const;

    Device* m_device;
    WorkflowContext m_context;
    int m_userMode = 0;
    int m_readOnlyPresetRange = 0;
    // Whose preset passwords and rights words the records carry.
    PresetAccessRule m_accessRule;
    QFileInfoList m_fileList;
    int m_fileIndex = 0;
    PresetDataConverter m_converter;
    QByteArray m_presetSlots;
    bool m_awaitingList = false;
    bool m_awaitingAck = false;
};
