/*
 * Restores a folder of preset files to the unit, one file per acknowledgement. After a folder is
 * chosen, the unit is asked which locations are occupied, and that map goes into m_presetSlots.
 * processFiles then walks m_fileList: each file is read and, unless in developer mode, checked
 * against the read-only range and the slot map, with a question to the user where needed. The file
 * is then sent, skipped, or made to end the run. A sent preset suspends the loop until its ack
 * calls processFiles again. Modal questions and boxes run event loops, so later steps check a
 * QPointer for deletion and m_busy for Cancel or offline.
 */
#include "presets/workflows/RestorePresets.h"

#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "presets/files/PresetFileReader.h"
#include "presets/workflows/Logging.h"
#include "presets/workflows/RestoreFilesDialog.h"
#include "presets/workflows/RestorePresetsSuccessDialog.h"
#include "protocol/CmdReceiver.h"
#include "protocol/ICmdSender.h"
#include "protocol/WireRecords.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include <QDir>
#include <QMessageBox>
#include <QProgressDialog>

namespace {
// When the stored mode equals this, files go to their own locations without any checks.
constexpr int kDeveloperMode = 2;
const QString kIndexKey = QStringLiteral("CurrentPresetIndex");
} // namespace

// The slot map starts as kLocationCount zero bytes, all free, until the list reply arrives.
RestorePresets::RestorePresets(Device* device, WorkflowContext context, QObject* parent)
    : ProgressController(parent)
    , m_device(device)
    , m_context(std::move(context))
    , m_presetSlots(kLocationCount, '\0')
{
    CmdReceiver* receiver = m_device->cmdReceiver();
    connect(receiver, &CmdReceiver::receivedValidPresetIndexs, this,
            [this](int* vails) { onReceivedValidPresetList(vails); });
    connect(receiver, &CmdReceiver::receivedRestorePresetAckValue, this,
            [this](int ackValue) { onReceivedRestorePresetAck(ackValue); });
    connect(m_device, &Device::deviceStatusChanged, this, [this]() {
        if (m_busy && !m_device->status().online)
            onUnitOffline();
    });
}

RestorePresets::~RestorePresets() = default;

SubjectStore* RestorePresets::uiStore() const
{
    return m_context.uiStore ? m_context.uiStore : m_device->subjectStore();
}

void RestorePresets::onRestorePresets()
{
    qCDebug(lcWorkflows) << "RestorePresets::onRestorePresets()";
    if (!selectPresetFiles())
        return;
    // A chosen folder without preset files gets its own message and starts no run.
    if (m_fileList.isEmpty()) {
        QMessageBox box(QMessageBox::NoIcon, QString(),
                        QStringLiteral(" There are no presets in this folder ."), QMessageBox::Ok);
        box.exec();
        return;
    }
    SubjectStore* store = uiStore();
    // Mode, read-only range and access rule are read once per run. A stored range of 150 is
    // clamped to 100, so every location is read-only and a non-developer file can only be skipped
    // or hit memory full.
    m_userMode = store->intValue(QStringLiteral("CurrentModeTypeSubject"));
    // Locations 0 to R-1 are read-only; R beyond the memory means all of it.
    m_readOnlyPresetRange =
        int(qMin<quint32>(store->uIntValue(QStringLiteral("ReadOnlyPresetRange")), quint32(kLocationCount)));
    m_accessRule = PresetAccessRule::of(*store);
    start();
}

bool RestorePresets::selectPresetFiles()
{
    const QString dir = m_context.existingDirectory(QStringLiteral("Restore Presets"));
    qCDebug(lcWorkflows).noquote() << "fileDir = " << dir;
    if (dir.isEmpty())
        return false;
    // Only *.zorpreset files are taken, ordered by name ignoring case, and restoring starts from
    // the first.
    m_fileList =
        QDir(dir).entryInfoList({QStringLiteral("*.zorpreset")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_fileIndex = 0;
    qCDebug(lcWorkflows) << "fileList.size()" << m_fileList.size();
    return true;
}

void RestorePresets::start()
{
    m_busy = true;
    showProgress(QStringLiteral("Restoring presets..."), m_fileList.size());
    // Cleared so that slots from an earlier run don't count; the list reply then fills the map.
    clearPresetSlots();
    m_awaitingList = true;
    m_device->cmdSender()->sendGetValidPresetsCommand();
}

void RestorePresets::clearPresetSlots()
{
    m_presetSlots.fill('\0', kLocationCount);
}

void RestorePresets::onReceivedValidPresetList(const int* vails)
{
    qCDebug(lcWorkflows) << "RestorePresets::onReceivedValidPresetList()";
    if (!m_busy || !m_awaitingList)
        return;
    m_awaitingList = false;
    // Each entry keeps its low byte. restoreCheckedPreset asks about overwriting only for the
    // value 1, while saveToEmptyLocation treats any non-zero value as taken.
    for (int i = 0; i < kLocationCount; ++i)
        m_presetSlots[i] = char(vails[i] & 0xFF);
    processFiles();
}

void RestorePresets::processFiles()
{
    // Files run synchronously until one is sent or the run ends. Skipped files continue at once,
    // and a sent file resumes from onReceivedRestorePresetAck.
    QPointer<RestorePresets> self(this);
    for (;;) {
        const RestoreStepResult result = restoreNextPresetFile();
        if (!self)
            return;
        // Cancel, or the unit going offline, while a question was open.
        if (!m_busy && result != STEP_FILE_ERROR)
            return;
        switch (result) {
        case STEP_DONE:
            showSuccess();
            return;
        case STEP_SENT:
            return;
        case STEP_SKIPPED:
            continue;
        case STEP_MEMORY_FULL:
            onPresetMemoryFull();
            return;
        case STEP_ABORTED:
            onAborted();
            return;
        case STEP_FILE_ERROR:
            onPresetFileError();
            return;
        }
    }
}

RestoreStepResult RestorePresets::restoreNextPresetFile()
{
    qCDebug(lcWorkflows).noquote() << "restoreNextPresetFile m_fileIndex = " << m_fileIndex;
    // Past the last file, including after the last ack, the run has succeeded.
    if (m_fileIndex >= m_fileList.size())
        return STEP_DONE;
    // Updating the dialog may process events. A Cancel there clears m_busy and yields
    // STEP_ABORTED, which processFiles drops because the cancel handler already ended the run.
    updateStepProgress(m_fileIndex + 1);
    if (!m_busy)
        return STEP_ABORTED;
    PresetData preset;
    const QString path = m_fileList.at(m_fileIndex).absoluteFilePath();
    // The reader logs why a file is refused.
    if (!PresetFileReader::presetFromContent(FileContainerCodec::instance()->readFile(path), &preset)) {
        // Clearing m_busy ends the run, but processFiles still lets STEP_FILE_ERROR through so
        // that its message is shown.
        m_busy = false;
        return STEP_FILE_ERROR;
    }
    QPointer<RestorePresets> self(this);
    const RestoreStepResult result = restorePreset(preset);
    // The index moves past the file whether it was sent, skipped or aborted, but only while the
    // object still exists.
    if (self)
        ++m_fileIndex;
    return result;
}

void RestorePresets::updateStepProgress(int step)
{
    qCDebug(lcWorkflows).noquote() << "RestorePresets::updateProgress step = " << step;
    updateProgress(QStringLiteral("Restoring presets  %1 of %2").arg(step).arg(m_fileList.size()), step);
}

RestoreStepResult RestorePresets::restorePreset(const PresetData& preset)
{
    if (m_userMode == kDeveloperMode) {
        PresetData copy = preset;
        sendRestorePresetCommand(copy);
        return STEP_SENT;
    }
    return restoreCheckedPreset(preset);
}

RestoreStepResult RestorePresets::restoreCheckedPreset(const PresetData& preset)
{
    const int index = preset.currentPresetIndex();
    // With R = 10, a file for location 4 gets the read-only question, and one for location 10 is
    // checked for occupancy.
    if (index < m_readOnlyPresetRange)
        return handleReadOnlyLocation(preset);
    if (m_presetSlots.at(index) == 1)
        return handleOccupiedLocation(preset);
    PresetData copy = preset;
    sendRestorePresetCommand(copy);
    return STEP_SENT;
}

RestoreStepResult RestorePresets::handleReadOnlyLocation(const PresetData& preset)
{
    QPointer<RestorePresets> self(this);
    const int answer = askReadOnlyLocation(preset);
    // A Cancel or offline change while the question was open turns into STEP_ABORTED, which
    // processFiles drops.
    if (!self || !m_busy)
        return STEP_ABORTED;
    // OK moves the preset to a free location and Skip passes over it. Closing the dialog gives 0,
    // which aborts the run.
    if (answer == 1) {
        qCDebug(lcWorkflows) << "Save to empty location";
        return saveToEmptyLocation(preset);
    }
    if (answer == 2) {
        qCDebug(lcWorkflows) << "Skip preset";
        return STEP_SKIPPED;
    }
    return STEP_ABORTED;
}

RestoreStepResult RestorePresets::handleOccupiedLocation(const PresetData& preset)
{
    QPointer<RestorePresets> self(this);
    const int answer = askOverwrite(preset);
    if (!self || !m_busy)
        return STEP_ABORTED;
    if (answer == 1) {
        qCDebug(lcWorkflows) << "Overwrite preset";
        PresetData copy = preset;
        sendRestorePresetCommand(copy);
        return STEP_SENT;
    }
    if (answer == 2) {
        qCDebug(lcWorkflows) << "Save preset to empty location";
        return saveToEmptyLocation(preset);
    }
    return STEP_ABORTED;
}

int RestorePresets::askReadOnlyLocation(const PresetData& preset)
{
    RestoreFilesDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Read Only"));
    dialog.setTexts(
        QStringLiteral("The programmed preset location %1 for %2 is a read-only location. Click OK to "
                       "save this preset to another locaiton.")
            .arg(preset.currentPresetIndex() + 1)
            .arg(preset.currentPresetName()),
        QStringLiteral("Ok"), QStringLiteral("Skip"));
    dialog.setModal(true);
    return dialog.exec();
}

int RestorePresets::askOverwrite(const PresetData& preset)
{
    // The 1-based number names the stored entry: a file for location 4 is shown as 5, and its held
    // name is read from Preset5Name.
    const int number = preset.currentPresetIndex() + 1;
    const QString held = uiStore()->stringValue(QStringLiteral("Preset%1Name").arg(number));
    const QString text =
        QStringLiteral("Preset location %1 currently holds the preset '%2'. Do you want to overwrite it?")
            .arg(number)
            .arg(held);
    qCDebug(lcWorkflows).noquote() << "inforStr = " << text;
    RestoreFilesDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Restore presets"));
    dialog.setTexts(text, QStringLiteral("Overwrite"), QStringLiteral("Find empty location"));
    dialog.setModal(true);
    return dialog.exec();
}

// Only locations R to 99 are candidates; any non-zero entry counts as occupied.
RestoreStepResult RestorePresets::saveToEmptyLocation(const PresetData& preset)
{
    // With R = 10 and slots 10 and 11 taken, j stops at 12; if no slot is free, the result is
    // STEP_MEMORY_FULL.
    int j = m_readOnlyPresetRange;
    while (j < kLocationCount && m_presetSlots.at(j) != 0)
        ++j;
    if (j >= kLocationCount)
        return STEP_MEMORY_FULL;
    PresetData copy = preset;
    copy[kIndexKey] = PresetItem(kIndexKey, QStringLiteral("int32_t"), QVariant(qint32(j)));
    // Marked taken at once, so a later file in this run can't pick the same location.
    m_presetSlots[j] = 1;
    sendRestorePresetCommand(copy);
    return STEP_SENT;
}

void RestorePresets::sendRestorePresetCommand(PresetData& preset)
{
    qCDebug(lcWorkflows).noquote() << "RestorePresets::sendRestorePresetCommand("
                                   << preset.currentPresetIndex() << ")";
    // The access rule captured at start is applied to the preset before conversion.
    m_accessRule.keepUnitAccess(preset);
    DevicePresetAttributes record;
    m_converter.presetDataToDevicePreset(record, preset);
    m_awaitingAck = true;
    m_device->cmdSender()->sendRestorePresetCommand(&record);
}

void RestorePresets::onReceivedRestorePresetAck(int ackValue)
{
    qCDebug(lcWorkflows).noquote() << "RestorePresets::onReceivedRestorePresetAck( " << ackValue << " )";
    if (!m_busy || !m_awaitingAck)
        return;
    m_awaitingAck = false;
    if (ackValue == 0) {
        processFiles();
        return;
    }
    // m_fileIndex has already moved past the failed file, so it gives that file's 1-based number:
    // the third file (index 2) shows failed 3 of N.
    if (m_progress)
        m_progress->setLabelText(
            QStringLiteral("Restoring presets failed %1 of %2").arg(m_fileIndex).arg(m_fileList.size()));
    onAborted();
}

// Shows a final message and reports whether this object survived the message box's event loop.
bool RestorePresets::showEnd(const QString& text)
{
    QPointer<RestorePresets> self(this);
    QMessageBox::about(m_context.messageParent, QString(), text);
    return self;
}

void RestorePresets::showSuccess()
{
    QPointer<RestorePresets> self(this);
    {
        RestorePresetsSuccessDialog dialog;
        dialog.exec();
    }
    if (self)
        finish(true);
}

void RestorePresets::onPresetMemoryFull()
{
    if (showEnd(QStringLiteral("Preset memory is full, restoring aborted.")))
        finish(false);
}

void RestorePresets::onPresetFileError()
{
    if (showEnd(QStringLiteral("Preset file err, restoring aborted.")))
        finish(false);
}

void RestorePresets::onAborted()
{
    qCDebug(lcWorkflows) << "Abort restore presets";
    if (showEnd(QStringLiteral("Restore presets aborted.")))
        finish(false);
}

void RestorePresets::finish(bool succeeded)
{
    closeProgress();
    m_awaitingList = false;
    m_awaitingAck = false;
    // Every ending, successful or not, asks the unit for its state and preset names.
    requestUnitRefresh();
    emit finished(succeeded);
}

void RestorePresets::requestUnitRefresh()
{
    m_device->cmdSender()->sendSynDeviceInit();
    m_device->cmdSender()->sendGetAllPresetNameCommand();
}

void RestorePresets::onUnitOffline()
{
    // closeProgress comes first, so acks arriving while the warning is open are dropped; no
    // refresh follows.
    closeProgress();
    m_awaitingList = false;
    m_awaitingAck = false;
    QPointer<RestorePresets> self(this);
    workflow::showAbout(m_context, QStringLiteral("Warning"), workflow::unitOfflineText());
    if (self)
        emit finished(false);
}

void RestorePresets::onCanceled()
{
    // By the time this runs, ProgressController has already closed the dialog and cleared m_busy.
    m_awaitingList = false;
    m_awaitingAck = false;
    // Presets may already have been written: the window is to show what the unit holds.
    requestUnitRefresh();
    emit finished(false);
}
