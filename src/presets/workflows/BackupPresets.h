#pragma once

#include "presets/workflows/PresetsController.h"

#include <QDateTime>
#include <functional>

// Saves every preset of a unit into a new dated folder, one preset file per
// occupied location ("NN_name.zorpreset", kind 1, both models, enciphered).
//
// Start: new BackupPresets(device, context), then onBackupPresets().
class BackupPresets : public PresetsController
{
    Q_OBJECT
public:
    explicit BackupPresets(Device* device, WorkflowContext context = WorkflowContext(),
                           QObject* parent = nullptr);

    // The clock that names the backup folder; the local time unless set.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    QString backupDir() const { return m_backupDir; }

    // The name with the characters a file name cannot hold removed: \ / : * ? " < > |,
    // control characters and leading or trailing dots and blanks; at most
    // kMaxNameLength characters.
    static QString removeInvalidFileNameChars(QString name);
    static constexpr int kMaxNameLength = 64;
    // "01_" ... "09_", "10_" ... "100_" for locations 0 to 99.
    static QString filePrefix(int index);

public slots:
    void onBackupPresets();

protected:
    void onStart() override;
    void onPresetsListReceived() override;
    void onProgress() override;
    bool handlePreset(PresetData& preset) override;
    void onNoPresets() override;
    void onFinish() override;
    void onDataIncorrect() override;

private:
    bool selectBackupFolder();
    bool savePresetFile(PresetData& preset);
    void showSaveFailedMessage();
    void warnAndEnd(const QString& text);

    QString m_backupDir;
    std::function<QDateTime()> m_clock;
};
