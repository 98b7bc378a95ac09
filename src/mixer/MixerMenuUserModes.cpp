// User modes, mode passwords, preset passwords and the lock of MixerMenuUiController.
#include "mixer/EnterOldPasswordDialog.h"
#include "mixer/EnterPasswordDialog.h"
#include "mixer/LockUnitDialog.h"
#include "mixer/Logging.h"
#include "mixer/MixerMenuUiController.h"
#include "mixer/PresetPasswordDialog.h"
#include "mixer/UserModeDialog.h"
#include "mixer/UserModePasswords.h"
#include "mixer/data/MixerData.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include <QDebug>
#include <QMessageBox>

namespace {

// A null device does not count as a demo unit, so callers must still check for null themselves;
// demo units never accept a password or a lock.
bool isDemo(const Device* device)
{
    return device && device->info().isDemo;
}

void showInvalidPassword()
{
    QMessageBox::warning(nullptr, QStringLiteral("Enter Pasword"), QStringLiteral("Invalid password!"),
                         QMessageBox::Ok);
}

// Packs the record's three mode passwords and its two preset passwords into one ModePasswords, in
// the order user, admin, developer, preset admin, preset developer, so that modeFor can say which
// mode a typed password opens.
ModePasswords passwordsOf(const MixerData& mixerData)
{
    return {mixerData.userModePassword, mixerData.adminModePassword, mixerData.developerModePassword,
            mixerData.deviceSystemConfigData.presetAdminPassword,
            mixerData.deviceSystemConfigData.presetDeveloperPassword};
}

} // namespace

// Returns a reference into the record, so callers can read the field or assign to it. Any mode
// other than USER_MODE or ADMIN_MODE falls through to the developer password, and that includes
// out-of-range values.
QString& MixerMenuUiController::modePassword(int mode)
{
    if (mode == USER_MODE)
        return m_mixerData->userModePassword;
    if (mode == ADMIN_MODE)
        return m_mixerData->adminModePassword;
    return m_mixerData->developerModePassword;
}

// The password is asked for first and only checked afterwards, against the current unit's record.
// If there is no unit, the unit is a demo, or the password matches no mode, the same warning is
// shown. The mode dialog starts at the matched mode, but the user may pick another one, and that
// choice is what gets applied.
void MixerMenuUiController::onEnterPasswordAction()
{
    EnterPasswordDialog passwordDialog;
    if (passwordDialog.exec() != QDialog::Accepted)
        return;
    const QString text = passwordDialog.password();
    if (!currentDevice || isDemo(currentDevice)) {
        showInvalidPassword();
        return;
    }
    const std::optional<UserModeType> mode = passwordsOf(*m_mixerData).modeFor(text);
    if (!mode) {
        showInvalidPassword();
        return;
    }
    UserModeDialog modeDialog;
    modeDialog.setUserMode(*mode);
    if (modeDialog.exec() != QDialog::Accepted)
        return;
    // A valid password also clears a lock, and it does so before the new mode is set and sent.
    unlockIfLocked();
    m_mixerData->accessRightsResolver.setMode(modeDialog.userMode());
    setDeviceUserMode(currentDevice, modeDialog.userMode());
    refreshModeAndRights();
    mirrorAccessRightsToLinkedUnits();
    mirrorUserModeToLinkedUnits();
    // The same text is matched again against each linked unit's own stored passwords, so a linked
    // unit may end up in a different mode, or in none.
    switchGroupDeviceUserTypeByPassword(text);
}

// Does nothing when the resolver is not locked; otherwise it clears the lock in the resolver, then
// on the current unit, then in the main window's group view.
void MixerMenuUiController::unlockIfLocked()
{
    AccessRightsResolver& resolver = m_mixerData->accessRightsResolver;
    if (!resolver.isLocked())
        return;
    resolver.setLocked(false);
    setDeviceLockUnit(currentDevice, false);
    mirrorUserModeToLinkedUnits();
}

// Units without a subject store are skipped. A match switches only units other than the current
// one, because onEnterPasswordAction has already set the current unit's mode. The log line is
// written for every unit that has a store, including unmatched units and the current one, and it
// carries their rights words but no password.
void MixerMenuUiController::switchGroupDeviceUserTypeByPassword(const QString& text)
{
    const QVector<Device*> devices = linkedDevices();
    for (Device* device : devices) {
        const SubjectStore* store = device->subjectStore();
        if (!store)
            continue;
        const std::optional<UserModeType> mode = ModePasswords::fromStore(*store).modeFor(text);
        if (mode && device != currentDevice) {
            setDeviceUserMode(device, *mode);
            mirrorUserModeToLinkedUnits();
        }
        qCDebug(lcMixer) << "MixerMenuUiController::switchGroupDeviceUserTypeByPassword()"
                         << device->info().name
                         << QString::fromLatin1(userModeEnumName(mode)) + QStringLiteral(" matched")
                         << "presetAccessRight=" << store->presetAccessRights()
                         << "presetLockedAccessRights=" << store->presetLockedAccessRights()
                         << "presetUserAccessRights=" << store->presetUserAccessRights()
                         << "presetAdminAccessRights=" << store->presetAdminAccessRights();
    }
}

void MixerMenuUiController::onChangePasswordAction(int mode)
{
    // A copy rather than a reference, because the record field is overwritten below and
    // changeSameGroupPwd still needs the old value.
    const QString oldPassword = modePassword(mode);
    EnterOldPasswordDialog dialog;
    dialog.setCurrentPassword(oldPassword);
    dialog.setOldPasswordKnown(isOldPasswordKnown(m_mixerData->accessRightsResolver.mode(), mode));
    if (dialog.exec() != QDialog::Accepted)
        return;
    qCDebug(lcMixer) << "changePwdDialog.exec() == QDialog::Accepted";
    const QString newPassword = dialog.newPassword();
    modePassword(mode) = newPassword;
    setDeviceModePassword(currentDevice, mode, newPassword);
    changeSameGroupPwd(mode, oldPassword, newPassword);
}

// A linked unit takes the new password only when its stored password for that mode equals the old
// one. For example, if the current admin password goes from "a1" to "b2", a linked unit holding
// "a1" is changed, while one holding "zz" keeps its own password.
void MixerMenuUiController::changeSameGroupPwd(int mode, const QString& oldPassword,
                                               const QString& newPassword)
{
    const QVector<Device*> devices = linkedDevices();
    for (Device* device : devices) {
        const SubjectStore* store = device->subjectStore();
        if (device == currentDevice || !store)
            continue;
        if (ModePasswords::fromStore(*store).ofMode(mode) != oldPassword)
            continue;
        setDeviceModePassword(device, mode, newPassword);
        // Turns the int into a UserModeType only inside USER_MODE..DEVELOPER_MODE; outside that
        // range it logs as no mode.
        const std::optional<UserModeType> named = mode >= USER_MODE && mode <= DEVELOPER_MODE
                                                      ? std::optional<UserModeType>(UserModeType(mode))
                                                      : std::nullopt;
        qCDebug(lcMixer) << "MixerMenuUiController::changeSameGroupPwd()" << device->info().name
                         << userModeEnumName(named);
    }
}

// The reference into the record is bound before the dialog opens, so the dialog is pre-filled with
// the current value. The assignment must come before the send helper runs, because that helper
// reads the record at call time.
void MixerMenuUiController::onPresetPasswordAction(bool developer)
{
    DeviceSystemConfigData& config = m_mixerData->deviceSystemConfigData;
    QString& field = developer ? config.presetDeveloperPassword : config.presetAdminPassword;
    PresetPasswordDialog dialog;
    dialog.setPrompt(developer ? QStringLiteral("Enter preset developer password:")
                               : QStringLiteral("Enter preset admin password:"),
                     field);
    if (dialog.exec() != QDialog::Accepted)
        return;
    field = dialog.password();
    if (developer)
        sendPresetDeveloperPassword();
    else
        sendPresetAdminPassword();
}

// The dialog runs before the unit is checked, so accepting it with no unit or with a demo unit
// changes nothing. The resolver is locked first, so the later refresh and mirroring already see
// the lock.
void MixerMenuUiController::onLockUnitAction()
{
    LockUnitDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!currentDevice || isDemo(currentDevice))
        return;
    m_mixerData->accessRightsResolver.setLocked(true);
    sendLockUnit(true);
    refreshModeAndRights();
    mirrorUserModeToLinkedUnits();
}
