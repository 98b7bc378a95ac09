/*
 * Turns the mixer window's menu actions into dialogs and device settings. Most handlers show a
 * modal dialog. Only when it is accepted do they copy its value into the device system config data
 * and send it, either as a subject value through the setters or as a command through the UI data
 * path's sender. The preset workflows (factory file, backup, restore) are created fresh for each
 * use against the current unit, and each new one replaces and frees the previous one. Window-side
 * effects and the group manager come through hooks, each of them optional.
 */
#include "mixer/MixerMenuUiController.h"

#include "firmware/UnitFirmwareUpdate.h"
#include "groups/model/GroupManager.h"
#include "mixer/AboutDialog.h"
#include "mixer/AutoPowerDownDialog.h"
#include "mixer/ChangePasswordResult.h"
#include "mixer/ClearAllFactoryPresetsDialog.h"
#include "mixer/ClearAllUserPresetsDialog.h"
#include "mixer/Logging.h"
#include "mixer/NetworkConfigRecord.h"
#include "mixer/NetworkConfigure.h"
#include "mixer/PresetPowerOnDialog.h"
#include "mixer/ReadOnlyPresetRangeDialog.h"
#include "mixer/UserModePasswords.h"
#include "mixer/data/MixerData.h"
#include "presets/workflows/BackupPresets.h"
#include "presets/workflows/CreateFactoryDialog.h"
#include "presets/workflows/CreateFactoryFile.h"
#include "presets/workflows/LoadFactoryFile.h"
#include "presets/workflows/RestorePresets.h"
#include "presets/workflows/WorkflowContext.h"
#include "protocol/ICmdSender.h"
#include "store/IUiDataController.h"
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"
#include "store/UidTable.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QAction>
#include <QDebug>
#include <QMessageBox>

namespace {

// The load-factory action's text is compared with this to decide whether the action creates or
// loads a factory file.
const QString kCreateFactoryFileText = QStringLiteral("Create Factory File");

// Null when the UI data path has no controller, so callers must check the result.
ICmdSender* uiCmdSender()
{
    IUiDataController* controller = uiDataPathController();
    return controller ? controller->cmdSender() : nullptr;
}

} // namespace

// m_deviceSystemConfigData points into mixerData, which must therefore outlive the controller; the
// display actions are listed before connectActions loops over them.
MixerMenuUiController::MixerMenuUiController(Ui_MixerWindow* ui, MixerData* mixerData,
                                             MixerMenuWindowHooks hooks)
    : m_ui(ui)
    , m_mixerData(mixerData)
    , m_deviceSystemConfigData(&mixerData->deviceSystemConfigData)
    , m_hooks(std::move(hooks))
{
    // The order of this list defines the display mode numbers: indexes 0, 1 and 2 are the values
    // stored in displayMode.
    m_displayModeActions = {m_ui->dispalyOnAction, m_ui->delayedOffAction, m_ui->dimmedAction};
    connectActions();
}

// For a workflow that was never started, data() is null and deleting it does nothing.
MixerMenuUiController::~MixerMenuUiController()
{
    delete m_loadFactoryFile.data();
    delete m_backupPresets.data();
    delete m_restorePresets.data();
    delete m_createFactoryFile.data();
}

BackupPresets* MixerMenuUiController::backupPresets() const
{
    return m_backupPresets;
}

RestorePresets* MixerMenuUiController::restorePresets() const
{
    return m_restorePresets;
}

LoadFactoryFile* MixerMenuUiController::loadFactoryFile() const
{
    return m_loadFactoryFile;
}

CreateFactoryFile* MixerMenuUiController::createFactoryFile() const
{
    return m_createFactoryFile;
}

void MixerMenuUiController::connectActions()
{
    // Each connection uses its action as context: the actions live as long as the window.
    const auto onTriggered = [](QAction* action, std::function<void()> handler) {
        // The bool from triggered is dropped; the handler captures this, so the controller must
        // stay alive while the actions can fire.
        QObject::connect(action, &QAction::triggered, action,
                         [handler = std::move(handler)](bool) { handler(); });
    };
    onTriggered(m_ui->openAction, [this] {
        if (m_hooks.openLocalPresetFile)
            m_hooks.openLocalPresetFile();
    });
    onTriggered(m_ui->saveAction, [this] {
        if (m_hooks.saveLocalPresetFile)
            m_hooks.saveLocalPresetFile();
    });
    onTriggered(m_ui->loadFactoryFileAction, [this] { onFactoryFileAction(); });
    onTriggered(m_ui->restorePresetsAction, [this] { onRestorePresetsAction(); });
    onTriggered(m_ui->backupPresetsAction, [this] { onBackupPresetsAction(); });
    onTriggered(m_ui->resetAction, [] {});
    onTriggered(m_ui->enterPasswordAction, [this] { onEnterPasswordAction(); });
    onTriggered(m_ui->userPasswordAction, [this] { onChangePasswordAction(USER_MODE); });
    onTriggered(m_ui->adminPasswordAction, [this] { onChangePasswordAction(ADMIN_MODE); });
    onTriggered(m_ui->developerPasswordAction, [this] { onChangePasswordAction(DEVELOPER_MODE); });
    onTriggered(m_ui->lockedAccessRightsAction, [this] { onChangeLockAccessRights(); });
    onTriggered(m_ui->userAccessRightsAction, [this] { onChangeUserAccessRights(); });
    onTriggered(m_ui->adminAccessRightsAction, [this] { onChangeAdminAccessRights(); });
    // The mode is read when the action fires, not when it is connected.
    onTriggered(m_ui->changePasswordAction,
                [this] { onChangePasswordAction(m_mixerData->accessRightsResolver.mode()); });
    onTriggered(m_ui->networkSettingsAction, [this] { onNetworkSettingsAction(); });
    onTriggered(m_ui->powerOnPresetAction, [this] { onPowerOnPresetAction(); });
    onTriggered(m_ui->readOnlyPresetRangeAction, [this] { onReadOnlyPresetRangeAction(); });
    onTriggered(m_ui->configurLockedAccessRightsAction, [this] { onChangeLockAccessRights(); });
    onTriggered(m_ui->configurUserAccessRightsAction, [this] { onChangeUserAccessRights(); });
    onTriggered(m_ui->configurAdminAccessRightsAction, [this] { onChangeAdminAccessRights(); });
    onTriggered(m_ui->autoPowerDownAction, [this] { onAutoPowerDownAction(); });
    // mode is captured by value, so each action reports its own index.
    for (int mode = 0; mode < m_displayModeActions.size(); ++mode) {
        QAction* action = m_displayModeActions.at(mode);
        // Connected to toggled rather than triggered, so every change of check state reaches
        // onDisplayModeAction, including one made by code without blocked signals.
        QObject::connect(action, &QAction::toggled, action,
                         [this, mode](bool) { onDisplayModeAction(mode); });
    }
    onTriggered(m_ui->lockUnitAction, [this] { onLockUnitAction(); });
    onTriggered(m_ui->firmwareUpdateAction, [this] { onFirmwareUpdateAction(); });
    onTriggered(m_ui->presetAdminPasswordAction, [this] { onPresetPasswordAction(false); });
    onTriggered(m_ui->presetDeveloperPasswordAction, [this] { onPresetPasswordAction(true); });
    onTriggered(m_ui->presetLockedAccessRightsAction, [this] { onPresetLockedAccessRightsAction(); });
    onTriggered(m_ui->presetUserAccessRightsAction, [this] { onPresetUserAccessRightsAction(); });
    onTriggered(m_ui->presetAdminAccessRightsAction, [this] { onPresetAdminAccessRightsAction(); });
    onTriggered(m_ui->clearAllUserPresetsAction, [this] { onClearPresetsAction(false); });
    onTriggered(m_ui->clearAllFactoryPresetsAction, [this] { onClearPresetsAction(true); });
    onTriggered(m_ui->actionAbout, [this] { onAboutAction(); });
}

// Copies the stored displayMode onto the checks; for example, displayMode 1 checks only
// delayedOffAction, and a value of 3 or more checks none.
void MixerMenuUiController::onDisplayModeChanged()
{
    for (int mode = 0; mode < m_displayModeActions.size(); ++mode) {
        QAction* action = m_displayModeActions.at(mode);
        action->setCheckable(true);
        // Signals are blocked so that setting the checks does not run onDisplayModeAction and send
        // the mode back; the earlier blocked state is then restored.
        const bool blocked = action->blockSignals(true);
        action->setChecked(uint32_t(mode) == m_deviceSystemConfigData->displayMode);
        action->blockSignals(blocked);
    }
}

// Lock and rights changes reported by the unit only trigger the window's refresh hook.
void MixerMenuUiController::onLockUnitChanged()
{
    refreshModeAndRights();
}

void MixerMenuUiController::onAccessRightsChanged()
{
    refreshModeAndRights();
}

// Each status report opens its own modeless notice: 0 shows success, and any other value shows
// failure.
void MixerMenuUiController::onChangePasswordStatusChanged()
{
    showChangePasswordResult(m_mixerData->changePasswordStatus);
}

void MixerMenuUiController::refreshModeAndRights()
{
    if (m_hooks.refreshModeAndRights)
        m_hooks.refreshModeAndRights();
}

// With no current unit the list is empty; without a group manager it holds the current unit alone.
QVector<Device*> MixerMenuUiController::linkedDevices() const
{
    if (!currentDevice)
        return {};
    if (!m_hooks.groupManager)
        return {currentDevice};
    return m_hooks.groupManager->linkedDevices(currentDevice);
}

// Built on each call, so a workflow gets the store and sender that are current when it is created;
// either may be null.
WorkflowContext MixerMenuUiController::workflowContext() const
{
    WorkflowContext context;
    context.messageParent = m_hooks.messageParent;
    context.uiStore = uiDataPathStore();
    context.uiCmdSender = uiCmdSender();
    return context;
}

void MixerMenuUiController::onFactoryFileAction()
{
    if (!currentDevice)
        return;
    // The same menu action either creates or loads a factory file, chosen by the action's current
    // text.
    if (m_ui->loadFactoryFileAction->text() == kCreateFactoryFileText) {
        CreateFactoryDialog dialog(nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The previous workflow is freed before a new one takes the pointer; a cancelled creation
        // dialog leaves the old one in place.
        delete m_createFactoryFile.data();
        m_createFactoryFile = new CreateFactoryFile(currentDevice, workflowContext());
        // The models chosen in the dialog are passed on as the file's supported models.
        m_createFactoryFile->onCreateFactoryFile(dialog.supportedModels());
        return;
    }
    delete m_loadFactoryFile.data();
    m_loadFactoryFile = new LoadFactoryFile(currentDevice, workflowContext());
    // The workflow is the connection's context, so the rename hook is disconnected when the
    // workflow is deleted.
    if (m_hooks.onDeviceRenamed) {
        auto renamed = m_hooks.onDeviceRenamed;
        QObject::connect(m_loadFactoryFile.data(), &LoadFactoryFile::deviceRenamed, m_loadFactoryFile.data(),
                         [renamed] { renamed(); });
    }
    m_loadFactoryFile->onLoadFactoryFile();
}

void MixerMenuUiController::onRestorePresetsAction()
{
    if (!currentDevice)
        return;
    // Restore and backup each replace their previous workflow the same way, and act on the current
    // unit only.
    delete m_restorePresets.data();
    m_restorePresets = new RestorePresets(currentDevice, workflowContext());
    m_restorePresets->onRestorePresets();
}

void MixerMenuUiController::onBackupPresetsAction()
{
    if (!currentDevice)
        return;
    delete m_backupPresets.data();
    m_backupPresets = new BackupPresets(currentDevice, workflowContext());
    m_backupPresets->onBackupPresets();
}

void MixerMenuUiController::onNetworkSettingsAction()
{
    NetworkConfigure dialog;
    dialog.setData(*m_deviceSystemConfigData);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A null result means the entered address or mask was refused; the message is shown and
    // nothing is stored or sent.
    const std::unique_ptr<NetworkParameterResult> result = dialog.networkParameters();
    if (!result) {
        QMessageBox::about(nullptr, QStringLiteral("Network Setting"),
                           QStringLiteral("Illegal IP address or subnet mask"));
        return;
    }
    // All three fields are stored before sendNetworkConfigure builds the record from them.
    m_deviceSystemConfigData->isManually = result->isManually->value;
    m_deviceSystemConfigData->ipAddress = result->ipAddress->value;
    m_deviceSystemConfigData->subnetMask = result->subnetMask->value;
    sendNetworkConfigure();
}

// The power-on preset, read-only range and auto power down handlers follow one pattern: show the
// stored value, then store and send only when the dialog is accepted.
void MixerMenuUiController::onPowerOnPresetAction()
{
    PresetPowerOnDialog dialog(uiDataPathStore());
    dialog.setValue(int(m_deviceSystemConfigData->powerOnPreset));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_deviceSystemConfigData->powerOnPreset = uint32_t(dialog.value());
    sendPowerOnPreset();
}

void MixerMenuUiController::onReadOnlyPresetRangeAction()
{
    ReadOnlyPresetRangeDialog dialog;
    dialog.setReadOnlyPresetRange(int(m_deviceSystemConfigData->readOnlyPresetRange));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_deviceSystemConfigData->readOnlyPresetRange = uint32_t(dialog.readOnlyPresetRange());
    sendReadOnlyPresetRange();
}

void MixerMenuUiController::onAutoPowerDownAction()
{
    AutoPowerDownDialog dialog;
    // The spin box clamps out-of-range stored values, so an accepted dialog may return a different
    // number than the one stored.
    dialog.setValue(int(m_deviceSystemConfigData->autoPowerDown));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_deviceSystemConfigData->autoPowerDown = uint32_t(dialog.value());
    sendAutoPowerDown();
}

// Runs on every toggle, checked or not, so unchecking the current mode checks it again and resends
// the same value; for example, toggling dimmedAction stores 2 and leaves only it checked.
void MixerMenuUiController::onDisplayModeAction(int mode)
{
    m_deviceSystemConfigData->displayMode = uint32_t(mode);
    for (int other = 0; other < m_displayModeActions.size(); ++other) {
        QAction* action = m_displayModeActions.at(other);
        const bool blocked = action->blockSignals(true);
        action->setChecked(other == mode);
        action->blockSignals(blocked);
    }
    sendDisplayMode();
}

// Asks first, and a rejection stops before anything changes. After that the window's preset names
// are cleared, with the pair (1, 1) for factory and (2, 100) for user, even when no unit is
// current.
void MixerMenuUiController::onClearPresetsAction(bool factory)
{
    if (factory) {
        ClearAllFactoryPresetsDialog dialog;
        if (dialog.exec() != QDialog::Accepted)
            return;
    } else {
        ClearAllUserPresetsDialog dialog;
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // The hook is optional; without it, only the units are cleared.
    if (m_hooks.clearPresetNames) {
        if (factory)
            m_hooks.clearPresetNames(1, 1);
        else
            m_hooks.clearPresetNames(2, 100);
    }
    if (!currentDevice)
        return;
    // Units without a sender are skipped without notice.
    const auto send = [factory](Device* device) {
        ICmdSender* sender = device ? device->cmdSender() : nullptr;
        if (!sender)
            return;
        if (factory)
            sender->sendClearAllFactoryPresetsCommand();
        else
            sender->sendClearAllUserPresetsCommand();
    };
    // The current unit always gets the command; a linked unit gets it only when its link covers
    // the matching ClearAll key.
    send(currentDevice);
    if (!m_hooks.groupManager)
        return;
    const QString key =
        factory ? QStringLiteral("ClearAllFactoryPresets") : QStringLiteral("ClearAllUserPresets");
    // Each entry gives a unit and tells whether a given item key is linked for it.
    const QList<GroupLinkInfo> infos = m_hooks.groupManager->linkInfos(currentDevice);
    for (const GroupLinkInfo& info : infos) {
        if (info.isItemLinked(key))
            send(info.device);
    }
}

// Does nothing when no unit is current.
void MixerMenuUiController::onFirmwareUpdateAction()
{
    if (currentDevice)
        upgradeUnitFirmware(currentDevice, m_hooks.messageParent);
}

void MixerMenuUiController::onAboutAction()
{
    auto* dialog = new AboutDialog(nullptr);
    // Modeless and without a parent; the dialog frees itself when it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDeviceInfo(m_mixerData);
    dialog->show();
}

// Each send helper writes one config field under its subject key through the setters, with the key
// spelt exactly as here.
void MixerMenuUiController::sendDisplayMode()
{
    setSubjectUInt(QStringLiteral("DisplayMode"), m_deviceSystemConfigData->displayMode);
}

// Sends 1 for locked and 0 for unlocked; unlike the other helpers, it takes the value as an
// argument instead of reading the config.
void MixerMenuUiController::sendLockUnit(bool locked)
{
    setSubjectUInt(QStringLiteral("LockUnit"), locked ? 1u : 0u);
}

void MixerMenuUiController::sendAutoPowerDown()
{
    setSubjectUInt(QStringLiteral("AutoPowerDown"), m_deviceSystemConfigData->autoPowerDown);
}

void MixerMenuUiController::sendReadOnlyPresetRange()
{
    setSubjectUInt(QStringLiteral("ReadOnlyPresetRange"), m_deviceSystemConfigData->readOnlyPresetRange);
}

void MixerMenuUiController::sendPowerOnPreset()
{
    setSubjectUInt(QStringLiteral("PowerOnPreset"), m_deviceSystemConfigData->powerOnPreset);
}

void MixerMenuUiController::sendLockedAccessRights()
{
    setSubjectUInt(QStringLiteral("LockedAcessRights"), m_deviceSystemConfigData->lockedAcessRights);
}

void MixerMenuUiController::sendUserAccessRights()
{
    setSubjectUInt(QStringLiteral("UserAccessRights"), m_deviceSystemConfigData->userAccessRights);
}

void MixerMenuUiController::sendAdminAccessRights()
{
    setSubjectUInt(QStringLiteral("AdminAccessRights"), m_deviceSystemConfigData->adminAccessRights);
}

void MixerMenuUiController::sendPresetLockedAccessRights()
{
    setSubjectUInt(QStringLiteral("PresetLockedAcessRights"),
                   m_deviceSystemConfigData->presetLockedAcessRights);
}

void MixerMenuUiController::sendPresetUserAccessRights()
{
    setSubjectUInt(QStringLiteral("PresetUserAccessRights"),
                   m_deviceSystemConfigData->presetUserAccessRights);
}

void MixerMenuUiController::sendPresetAdminAccessRights()
{
    setSubjectUInt(QStringLiteral("PresetAdminAccessRights"),
                   m_deviceSystemConfigData->presetAdminAccessRights);
}

void MixerMenuUiController::sendPresetAdminPassword()
{
    setSubjectString(QStringLiteral("PresetAdminPassword"), m_deviceSystemConfigData->presetAdminPassword);
}

void MixerMenuUiController::sendPresetDeveloperPassword()
{
    setSubjectString(QStringLiteral("PresetDeveloperPassword"),
                     m_deviceSystemConfigData->presetDeveloperPassword);
}

// Unlike the subject setters, this sends the packed record straight to the UI sender as a
// set-attribute under the NetworkConfigure uid; without a sender it only logs.
void MixerMenuUiController::sendNetworkConfigure()
{
    const QByteArray record =
        networkConfigRecord(m_deviceSystemConfigData->isManually != 0, m_deviceSystemConfigData->ipAddress,
                            m_deviceSystemConfigData->subnetMask);
    ICmdSender* sender = uiCmdSender();
    if (!sender) {
        qCDebug(lcMixer) << "MixerMenuUiController::sendNetworkConfigure(): no sender";
        return;
    }
    const Uid uid = UidTable::instance()->uidForKey(QStringLiteral("NetworkConfigure"));
    sender->sendSetAttribute(uid, reinterpret_cast<const uint8_t*>(record.constData()), record.size());
}

// The setDevice helpers write directly to one given unit and ignore a null unit.
void MixerMenuUiController::setDeviceLockUnit(Device* device, bool locked)
{
    if (device)
        device->setUIntValue(QStringLiteral("LockUnit"), locked ? 1u : 0u);
}

void MixerMenuUiController::setDeviceUserMode(Device* device, int mode)
{
    if (!device)
        return;
    // LockUnit is cleared before the mode is set, so entering a mode also unlocks the unit.
    device->setUIntValue(QStringLiteral("LockUnit"), 0u);
    device->setIntValue(QStringLiteral("CurrentModeTypeSubject"), mode);
}

void MixerMenuUiController::setDeviceModePassword(Device* device, int mode, const QString& password)
{
    if (device)
        device->setStringValue(modePasswordKey(mode), password);
}

// Copies all three unit rights words, not only the changed one, to every linked unit, the current
// unit included, and emits each unit's status signal.
void MixerMenuUiController::mirrorAccessRightsToLinkedUnits()
{
    const QVector<Device*> devices = linkedDevices();
    for (Device* device : devices) {
        // status() is taken by reference, so the copy lands in the unit's own status before the
        // signal is emitted.
        DeviceStatus& status = device->status();
        status.lockedAccessRights = m_deviceSystemConfigData->lockedAcessRights;
        status.userAccessRights = m_deviceSystemConfigData->userAccessRights;
        status.adminAccessRights = m_deviceSystemConfigData->adminAccessRights;
        emit device->deviceStatusChanged(device);
    }
}

// Follows the same path for the mode and lock state taken from the resolver.
void MixerMenuUiController::mirrorUserModeToLinkedUnits()
{
    const AccessRightsResolver& resolver = m_mixerData->accessRightsResolver;
    const QVector<Device*> devices = linkedDevices();
    for (Device* device : devices) {
        DeviceStatus& status = device->status();
        status.currentModeType = resolver.mode();
        status.locked = resolver.isLocked();
        emit device->deviceStatusChanged(device);
    }
}
