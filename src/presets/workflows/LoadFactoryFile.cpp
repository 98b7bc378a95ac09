/*
 * Loads a factory file onto the unit. chooseFactoryFile and parseFactoryPayload check the
 * container and every preset before anything is sent. Then sendNext drives a chain of
 * acknowledgements: it restores the presets in file order and finally sends the hardware
 * configuration, whose ack recalls the current preset and ends the run. m_awaiting names the one
 * reply accepted next. m_busy, cleared by closeProgress, makes late acks, Cancel and offline
 * changes end a run only once.
 */
#include "presets/workflows/LoadFactoryFile.h"

#include "presets/files/FactoryPayload.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetFileReader.h"
#include "presets/workflows/Logging.h"
#include "protocol/CmdReceiver.h"
#include "protocol/ICmdSender.h"
#include "protocol/WireRecords.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include <QDataStream>

namespace {

QString invalidFileText()
{
    return QStringLiteral("Invalid factory file.");
}

} // namespace

LoadFactoryFile::LoadFactoryFile(Device* device, WorkflowContext context, QObject* parent)
    : ProgressController(parent)
    , m_device(device)
    , m_context(std::move(context))
{
    CmdReceiver* receiver = m_device->cmdReceiver();
    connect(receiver, &CmdReceiver::receivedSetHardwareCfg, this,
            [this](int ackValue) { onReceivedSetHardwareCfgAck(ackValue); });
    connect(receiver, &CmdReceiver::receivedRestorePresetAckValue, this,
            [this](int ackValue) { onReceivedRestorePresetAck(ackValue); });
    connect(m_device, &Device::deviceStatusChanged, this, [this]() {
        if (m_busy && !m_device->status().online)
            onUnitOffline();
    });
}

LoadFactoryFile::~LoadFactoryFile() = default;

void LoadFactoryFile::warn(const QString& text)
{
    workflow::showAbout(m_context, QStringLiteral("Warning"), text);
}

// An empty payload means the picker was cancelled or a warning was already shown. Nothing reaches
// the unit unless both checks pass.
void LoadFactoryFile::onLoadFactoryFile()
{
    const QByteArray payload = chooseFactoryFile();
    if (payload.isEmpty())
        return;
    if (!parseFactoryPayload(payload)) {
        warn(invalidFileText());
        return;
    }
    start();
}

// Every refusal warns and returns an empty array. The read is capped at
// FactoryPayload::kMaxFileSize, and a payload cut short counts as invalid.
QByteArray LoadFactoryFile::chooseFactoryFile()
{
    const QString path = m_context.openFileName(QStringLiteral("Load Factory File"),
                                                QStringLiteral("Factory File(*.factory);;All Files (*)"));
    if (path.isEmpty())
        return QByteArray();
    const FileContainerContent content =
        FileContainerCodec::instance()->readFile(path, FactoryPayload::kMaxFileSize);
    if (!content.valid || content.payloadCutShort) { // the codec logged why
        warn(invalidFileText());
        return QByteArray();
    }
    if (content.kind != FACTORY_FILE) {
        qCDebug(lcWorkflows) << "LoadFactoryFile: a container of kind" << content.kind
                             << "is no factory file";
        warn(invalidFileText());
        return QByteArray();
    }
    // Nothing a unit could load: refused like any other damaged file, not passed over.
    if (content.payload.isEmpty()) {
        qCDebug(lcWorkflows) << "LoadFactoryFile: the factory file holds no payload";
        warn(invalidFileText());
        return QByteArray();
    }
    // The mask must equal this unit's device type or be AllModels. A mask of 1 picks the first
    // mismatch message, and any other mismatched mask picks the second.
    const int mask = content.model;
    if (mask == int(m_device->info().deviceType) || mask == FileContainer::AllModels)
        return content.payload;
    warn(mask == 1 ? QStringLiteral("This factory file is for ZOR-ONE, can't be used on this device.")
                   : QStringLiteral("This factory file is for ZOR-TWO, can't be used on this device."));
    return QByteArray();
}

// Every preset must be a whole preset naming a location 0..99; otherwise nothing is loaded.
// The readers log why a payload is refused.
bool LoadFactoryFile::parseFactoryPayload(const QByteArray& payload)
{
    // Reset first so that a repeated load restarts at the first preset.
    m_presetNumber = 0;
    if (!FactoryPayload::parse(payload, &m_hardwareConfig, &m_presets))
        return false;
    for (int i = 0; i < m_presets.size(); ++i) {
        // Each preset is decoded into a throwaway PresetData only to prove it readable. The first
        // failure empties both buffers, so nothing of a bad file is kept.
        PresetData preset;
        if (!PresetFileReader::readPreset(m_presets.at(i), &preset)) {
            m_hardwareConfig.clear();
            m_presets.clear();
            return false;
        }
    }
    return true;
}

void LoadFactoryFile::start()
{
    // One step per preset plus one for the hardware configuration: three presets give a maximum of
    // 4, shown as steps 1 to 3.
    showProgress(QStringLiteral("Loading factory file..."), m_presets.size() + 1);
    m_busy = true;
    sendNext();
}

void LoadFactoryFile::sendNext()
{
    // Presets go first, in file order; with no presets, the hardware configuration is sent at
    // once.
    if (m_presetNumber < m_presets.size())
        restoreNextPreset();
    else
        sendHardwareConfig();
}

void LoadFactoryFile::restoreNextPreset()
{
    qCDebug(lcWorkflows).noquote() << "restoreNextPreset m_presetNumber = " << m_presetNumber;
    updateProgress(QStringLiteral("Loading factory file..."), m_presetNumber + 1);
    // Cancel may have been pressed while the dialog updated.
    if (!m_busy)
        return;
    PresetData preset;
    preset.fromBytes(m_presets.at(m_presetNumber));
    sendRestorePresetCommand(preset);
    // Advanced after sending, so the sendNext called by the ack picks the next preset.
    ++m_presetNumber;
}

void LoadFactoryFile::sendRestorePresetCommand(PresetData& preset)
{
    qCDebug(lcWorkflows) << "sendRestorePresetCommand()";
    DevicePresetAttributes record;
    m_converter.presetDataToDevicePreset(record, preset);
    m_awaiting = Awaiting::PresetAck;
    m_device->cmdSender()->sendRestorePresetCommand(&record);
}

void LoadFactoryFile::sendHardwareConfig()
{
    DeviceHardwareConfig config;
    QDataStream in(m_hardwareConfig);
    in >> config;
    m_awaiting = Awaiting::HardwareAck;
    m_device->cmdSender()->sendSetHardWareCommand(&config);

    // The name is applied as soon as the command is sent. The UI store takes precedence over the
    // unit's own store.
    const QString name = QString::fromUtf8(TextField::bytes(config.deviceName));
    m_device->info().name = name;
    SubjectStore* store = m_context.uiStore ? m_context.uiStore : m_device->subjectStore();
    if (store)
        store->setStringValue(QStringLiteral("DeviceName"), name);
    emit deviceRenamed();
}

void LoadFactoryFile::onReceivedRestorePresetAck(int ackValue)
{
    // Clearing m_awaiting first makes a duplicate ack fall through. Any non-zero value fails the
    // run, and nothing further is sent.
    if (!m_busy || m_awaiting != Awaiting::PresetAck)
        return;
    m_awaiting = Awaiting::Nothing;
    if (ackValue != 0) {
        onFailed();
        return;
    }
    sendNext();
}

void LoadFactoryFile::onReceivedSetHardwareCfgAck(int ackValue)
{
    qCDebug(lcWorkflows).noquote() << "onReceivedSetHardwareCfgAck(" << ackValue << ")";
    if (!m_busy || m_awaiting != Awaiting::HardwareAck)
        return;
    m_awaiting = Awaiting::Nothing;
    if (ackValue != 0) {
        onFailed();
        return;
    }
    recallCurrentPreset();
    onSucceeded();
}

void LoadFactoryFile::recallCurrentPreset()
{
    // Context overrides win; without a store, preset 0 is recalled.
    SubjectStore* store = m_context.uiStore ? m_context.uiStore : m_device->subjectStore();
    ICmdSender* sender = m_context.uiCmdSender ? m_context.uiCmdSender : m_device->cmdSender();
    sender->sendRecallPresetCommand(store ? store->intValue(QStringLiteral("CurrentPresetIndex")) : 0);
}

void LoadFactoryFile::onSucceeded()
{
    // showAbout may run a modal loop in which this object is deleted, so members are touched
    // afterwards only if the pointer survives.
    QPointer<LoadFactoryFile> self(this);
    workflow::showAbout(m_context, QString(), QStringLiteral("Load factory file succeed."));
    if (!self)
        return;
    closeProgress();
    requestUnitRefresh();
    emit finished(true);
}

void LoadFactoryFile::onFailed()
{
    qCDebug(lcWorkflows) << "onFailed()";
    QPointer<LoadFactoryFile> self(this);
    workflow::showAbout(m_context, QString(), QStringLiteral("Load factory file failed."));
    if (!self)
        return;
    closeProgress();
    emit finished(false);
}

// closeProgress comes first, so acks arriving while the warning is open are dropped.
void LoadFactoryFile::onUnitOffline()
{
    closeProgress();
    m_awaiting = Awaiting::Nothing;
    QPointer<LoadFactoryFile> self(this);
    warn(workflow::unitOfflineText());
    if (self)
        emit finished(false);
}

void LoadFactoryFile::onCanceled()
{
    // ProgressController has already closed the dialog and cleared m_busy when this runs; no
    // refresh is requested.
    m_awaiting = Awaiting::Nothing;
    emit finished(false);
}

void LoadFactoryFile::requestUnitRefresh()
{
    m_device->cmdSender()->sendSynDeviceInit();
    m_device->cmdSender()->sendGetAllPresetNameCommand();
}
