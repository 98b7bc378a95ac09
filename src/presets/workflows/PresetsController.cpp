/*
 * Base for workflows that download the unit's presets. start sends the list request, and the reply
 * becomes m_validIndexes in ascending order. Each location is then requested only after the
 * previous reply, checked against the expected index and passed to handlePreset. m_awaiting
 * accepts only the reply just requested, and m_busy is rechecked after every subclass hook, since
 * a hook may end the run. The progress dialog lives here, and Cancel or the unit going offline
 * both end in stop.
 */
#include "presets/workflows/PresetsController.h"

#include "presets/files/PresetData.h"
#include "presets/files/PresetDataConverter.h"
#include "presets/workflows/Logging.h"
#include "protocol/CmdReceiver.h"
#include "protocol/ICmdSender.h"
#include "protocol/WireRecords.h"
#include "units/Device.h"

#include <QProgressDialog>

namespace {
// Number of list entries read, covering locations 0 to 99.
constexpr int kLocationCount = 100;
} // namespace

PresetsController::PresetsController(Device* device, WorkflowContext context, QObject* parent)
    : QObject(parent)
    , m_device(device)
    , m_context(std::move(context))
{
    CmdReceiver* receiver = m_device->cmdReceiver();
    connect(receiver, &CmdReceiver::receivedValidPresetIndexs, this,
            [this](int* vails) { onReceivedPresetsList(vails); });
    connect(receiver, &CmdReceiver::receivedPresetAttributes, this,
            [this](DevicePresetAttributes& preset) { onReceivedPresetAttributes(preset); });
    connect(m_device, &Device::deviceStatusChanged, this, [this]() {
        if (m_busy && !m_device->status().online)
            stop(true);
    });
}

PresetsController::~PresetsController()
{
    delete m_progress.data();
}

void PresetsController::start()
{
    m_busy = true;
    // m_busy is set before onStart so the hook can end the run before any request goes out.
    onStart();
    if (!m_busy)
        return;
    m_awaiting = Awaiting::List;
    m_device->cmdSender()->sendGetValidPresetsCommand();
}

void PresetsController::showProgress(const QString& label, int maximum)
{
    // Any earlier dialog is deleted, so each call gives a fresh dialog.
    delete m_progress.data();
    m_progress = workflow::createProgressDialog(label, maximum);
    connect(m_progress.data(), &QProgressDialog::canceled, this, [this]() {
        if (m_busy)
            stop(false);
    });
}

void PresetsController::updateProgress(const QString& label, int value)
{
    qCDebug(lcWorkflows).noquote() << "updateProgress step = " << value;
    // A modal dialog handles events in setValue; Cancel may close it there.
    if (m_progress)
        m_progress->setValue(value);
    if (m_progress)
        m_progress->setLabelText(label);
}

void PresetsController::setProgressMaximum(int maximum)
{
    if (m_progress)
        m_progress->setMaximum(maximum);
}

void PresetsController::closeProgress()
{
    m_busy = false;
    m_awaiting = Awaiting::Nothing;
    if (m_progress) {
        qCDebug(lcWorkflows) << "m_progress close()";
        QProgressDialog* dialog = m_progress;
        m_progress = nullptr;
        // Disconnecting before close keeps the dialog's canceled signal from reaching stop.
        // deleteLater lets this run inside one of the dialog's own signals.
        dialog->disconnect(this);
        dialog->close();
        dialog->deleteLater();
    }
}

void PresetsController::endRun(bool succeeded)
{
    closeProgress();
    emit finished(succeeded);
}

void PresetsController::stop(bool offline)
{
    qCDebug(lcWorkflows) << "PresetsController: run stopped" << (offline ? "(unit offline)" : "(cancelled)");
    closeProgress();
    onStopped();
    // Only an offline stop shows a warning; Cancel ends quietly after onStopped.
    if (offline) {
        QPointer<PresetsController> self(this);
        workflow::showAbout(m_context, QStringLiteral("Warning"), workflow::unitOfflineText());
        if (!self)
            return;
    }
    emit finished(false);
}

void PresetsController::onReceivedPresetsList(const int* vails)
{
    qCDebug(lcWorkflows) << "PresetsController::onReceivedPresetsList()";
    if (!m_busy || m_awaiting != Awaiting::List)
        return;
    m_awaiting = Awaiting::Nothing;
    parseValidPresetIndexes(vails);
    qCDebug(lcWorkflows).noquote() << "onReceivedPresetsList() " << m_validIndexes.size() << " presets";
    // The hook may end the run, hence the busy check.
    onPresetsListReceived();
    if (!m_busy)
        return;
    if (m_validIndexes.isEmpty()) {
        onNoPresets();
        return;
    }
    requestCurrentPreset();
}

void PresetsController::parseValidPresetIndexes(const int* vails)
{
    m_validIndexes.clear();
    m_current = 0;
    // Only entries equal to 1 count: vails[0] = 1 and vails[5] = 1 with the rest 0 give [0, 5],
    // and m_current restarts at 0.
    for (int i = 0; i < kLocationCount; ++i) {
        if (vails[i] == 1)
            m_validIndexes.append(i);
    }
}

void PresetsController::requestCurrentPreset()
{
    onProgress();
    // Cancel may have been pressed while the progress dialog updated.
    if (!m_busy)
        return;
    m_awaiting = Awaiting::Preset;
    m_device->cmdSender()->sendGetPresetAttributesCommand(m_validIndexes.at(m_current));
}

void PresetsController::onReceivedPresetAttributes(const DevicePresetAttributes& devicePreset)
{
    qCDebug(lcWorkflows).noquote() << "PresetsController::onReceivedPresetAttributes() " << m_current << "= "
                                   << devicePreset.info.index << "  "
                                   << TextField::latin1(devicePreset.info.name);
    // Also drops a reply after the last listed preset: nothing is awaited then.
    if (!m_busy || m_awaiting != Awaiting::Preset || m_current >= m_validIndexes.size())
        return;
    m_awaiting = Awaiting::Nothing;
    // A reply for another location, such as 6 while 5 is expected, hands the run to
    // onDataIncorrect.
    if (devicePreset.info.index != m_validIndexes.at(m_current)) {
        onDataIncorrect();
        return;
    }
    PresetData preset;
    PresetDataConverter().devicePresetToPresetData(preset, devicePreset);
    // When handlePreset returns false, no further request goes out, and the run stays as the hook
    // left it.
    if (!handlePreset(preset))
        return;
    if (!m_busy)
        return;
    // After the last listed index, onFinish runs instead of another request.
    ++m_current;
    if (m_current >= m_validIndexes.size()) {
        onFinish();
        return;
    }
    requestCurrentPreset();
}
