#pragma once

#include "presets/workflows/PresetsController.h"

#include <QByteArray>
#include <QVector>
#include <memory>

class QSaveFile;
struct DeviceHardwareConfig;

// Writes a factory file of a unit: its hardware configuration (command 24) and
// every preset it stores, for the models of the mask. The file is written
// atomically when everything has arrived; an existing file is replaced only then.
//
// Start: new CreateFactoryFile(device, context), then onCreateFactoryFile(mask) with
// CreateFactoryDialog::supportedModels() after the dialog was accepted.
class CreateFactoryFile : public PresetsController
{
    Q_OBJECT
public:
    explicit CreateFactoryFile(Device* device, WorkflowContext context = WorkflowContext(),
                               QObject* parent = nullptr);
    ~CreateFactoryFile() override;

public slots:
    void onCreateFactoryFile(int supportedModels);

protected:
    void onStart() override;
    void onPresetsListReceived() override;
    void onProgress() override;
    bool handlePreset(PresetData& preset) override;
    void onNoPresets() override;
    void onFinish() override;
    void onDataIncorrect() override;
    void onStopped() override;

private:
    bool selectFactoryFile();
    void requestHardwareConfig();
    void onReceivedHardwareCfg(const DeviceHardwareConfig& deviceHardwareConfig);
    bool writeFactoryFile();
    // Shows the outcome of writing and ends the run.
    void reportWritten(bool written, const QString& title, const QString& successText);
    void warnAndEnd(const QString& text);

    int m_supportedModels = 3;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_hardwareConfig;
    QVector<QByteArray> m_presetsData;
    bool m_awaitingHardwareCfg = false;
};
