#pragma once

#include "presets/files/PresetDataConverter.h"
#include "presets/workflows/ProgressController.h"
#include "presets/workflows/WorkflowContext.h"

#include <QByteArray>
#include <QVector>

class Device;
class PresetData;

// Loads a factory file onto a unit: each preset to its own location (command 20,
// each after the previous acknowledgement), then the hardware configuration
// (command 23); on success the current preset is recalled (command 4) and the unit
// is asked for its state and preset names.
//
// Start: new LoadFactoryFile(device, context), connect deviceRenamed to the mixer
// window's onDeviceRenamed, then onLoadFactoryFile().
class LoadFactoryFile : public ProgressController
{
    Q_OBJECT
public:
    explicit LoadFactoryFile(Device* device, WorkflowContext context = WorkflowContext(),
                             QObject* parent = nullptr);
    ~LoadFactoryFile() override;

public slots:
    void onLoadFactoryFile();

signals:
    // The unit took the name stored in the file (before the unit answered).
    void deviceRenamed();
    // A load has ended: true after the unit took everything.
    void finished(bool succeeded);

protected:
    void onCanceled() override;

private:
    QByteArray chooseFactoryFile();
    bool parseFactoryPayload(const QByteArray& payload);
    void start();
    void sendNext();
    void restoreNextPreset();
    void sendRestorePresetCommand(PresetData& preset);
    void sendHardwareConfig();
    void onReceivedRestorePresetAck(int ackValue);
    void onReceivedSetHardwareCfgAck(int ackValue);
    void recallCurrentPreset();
    void onSucceeded();
    void onFailed();
    void onUnitOffline();
    void requestUnitRefresh();
    void warn(const QString& text);

    enum class Awaiting
    {
        Nothing,
        PresetAck,
        HardwareAck,
    };

    Device* m_device;
    WorkflowContext m_context;
    QByteArray m_hardwareConfig;
    QVector<QByteArray> m_presets;
    int m_presetNumber = 0;
    PresetDataConverter m_converter;
    Awaiting m_awaiting = Awaiting::Nothing;
};
