/*
 * Collects a unit's hardware configuration and every preset, then writes them as one factory
 * container through a QSaveFile. onCreateFactoryFile stores the mask, opens the target and
 * requests the configuration. The reply is taken only while it is awaited; it is serialised and
 * start() is called, after which the controller hooks append the bytes of each preset. On finish,
 * or when the unit has no presets, the payload is built and written and the file is released.
 * Resetting the QSaveFile without a commit discards the unfinished output.
 */
#include "presets/workflows/CreateFactoryFile.h"

#include "presets/files/FactoryPayload.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/workflows/Logging.h"
#include "protocol/CmdReceiver.h"
#include "protocol/ICmdSender.h"
#include "protocol/WireRecords.h"
#include "units/Device.h"

#include <QDataStream>
#include <QSaveFile>

CreateFactoryFile::CreateFactoryFile(Device* device, WorkflowContext context, QObject* parent)
    : PresetsController(device, std::move(context), parent)
{
    // The connection lasts as long as this object; replies nobody asked for are filtered out in
    // the handler.
    connect(m_device->cmdReceiver(), &CmdReceiver::receivedGetHardwareCfg, this,
            [this](DeviceHardwareConfig config) { onReceivedHardwareCfg(config); });
}

// An unfinished file is dropped; the old file stays as it was.
CreateFactoryFile::~CreateFactoryFile() = default;

void CreateFactoryFile::onCreateFactoryFile(int supportedModels)
{
    m_supportedModels = supportedModels;
    if (selectFactoryFile())
        requestHardwareConfig();
}

bool CreateFactoryFile::selectFactoryFile()
{
    const QString path = m_context.saveFileName(QStringLiteral("Save Factory File"),
                                                QStringLiteral("Factory File(*.factory);;All Files (*)"));
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file, and the target is replaced only on commit.
    m_file.reset(new QSaveFile(path));
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString error = m_file->errorString();
        m_file.reset();
        workflow::showAbout(m_context, QStringLiteral("Unable to open file"), error);
        return false;
    }
    return true;
}

void CreateFactoryFile::requestHardwareConfig()
{
    showProgress(QStringLiteral("Creating factory file..."), 100);
    // Both flags must be set, or the reply handler ignores the configuration.
    m_busy = true;
    m_awaitingHardwareCfg = true;
    m_device->cmdSender()->sendGetHardwareCfgCommand();
}

void CreateFactoryFile::onReceivedHardwareCfg(const DeviceHardwareConfig& deviceHardwareConfig)
{
    qCDebug(lcWorkflows) << "onReceivedHardwareCfg()";
    // A reply nobody asked for starts nothing.
    if (!m_busy || !m_awaitingHardwareCfg)
        return;
    m_awaitingHardwareCfg = false;
    // Both buffers are cleared so that a second run carries nothing over from the first.
    m_hardwareConfig.clear();
    m_presetsData.clear();
    QDataStream out(&m_hardwareConfig, QIODevice::WriteOnly);
    out << deviceHardwareConfig;
    start();
}

void CreateFactoryFile::onStart()
{
    updateProgress(QStringLiteral("Creating factory file..."), 1);
}

void CreateFactoryFile::onPresetsListReceived()
{
    // One step goes to the hardware configuration, which is why onStart reports 1 and presets
    // report m_current + 2.
    setProgressMaximum(m_validIndexes.size() + 2);
}

void CreateFactoryFile::onProgress()
{
    updateProgress(
        QStringLiteral("Creating factory file...  %1 of %2").arg(m_current + 1).arg(m_validIndexes.size()),
        m_current + 2);
}

bool CreateFactoryFile::handlePreset(PresetData& preset)
{
    // Preset bytes are kept in the order in which the presets arrive.
    m_presetsData.append(preset.toBytes());
    return true;
}

bool CreateFactoryFile::writeFactoryFile()
{
    if (!m_file)
        return false;
    const QByteArray payload = FactoryPayload::build(m_hardwareConfig, m_presetsData);
    const bool written = FileContainerCodec::instance()->writeContainer(m_file.get(), payload, FACTORY_FILE,
                                                                        m_supportedModels);
    // The save file is released whatever the result, so a later call returns false at the null
    // check.
    m_file.reset();
    return written;
}

void CreateFactoryFile::reportWritten(bool written, const QString& title, const QString& successText)
{
    QPointer<CreateFactoryFile> self(this);
    if (written)
        workflow::showAbout(m_context, title, successText);
    else
        workflow::showAbout(m_context, QStringLiteral("Warning"),
                            QStringLiteral("Saving factory file failed."));
    if (self)
        endRun(written);
}

void CreateFactoryFile::onNoPresets()
{
    // Even with no presets, the file still carries the hardware configuration; the title is
    // "Warning" on success too.
    reportWritten(writeFactoryFile(), QStringLiteral("Warning"),
                  QStringLiteral("Factory file saved (0 presets)."));
}

void CreateFactoryFile::onFinish()
{
    updateProgress(QStringLiteral("Creating factory file completed."), m_current + 2);
    const bool written = writeFactoryFile();
    qCDebug(lcWorkflows) << "CreateFactoryFile finished";
    reportWritten(written, QString(), QStringLiteral("Create factory file succeed."));
}

void CreateFactoryFile::warnAndEnd(const QString& text)
{
    QPointer<CreateFactoryFile> self(this);
    workflow::showAbout(m_context, QStringLiteral("Warning"), text);
    if (self)
        endRun(false);
}

void CreateFactoryFile::onDataIncorrect()
{
    // Dropping the uncommitted file leaves any existing target untouched.
    m_file.reset();
    warnAndEnd(QStringLiteral("Data is incorrect."));
}

void CreateFactoryFile::onStopped()
{
    // Clearing the flag makes a hardware reply that arrives after a stop start nothing.
    m_awaitingHardwareCfg = false;
    m_file.reset();
}
