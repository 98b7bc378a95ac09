#pragma once

#include "mixer/data/IMixerMenuListener.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>

class BackupPresets;
class CreateFactoryFile;
class Device;
struct DeviceSystemConfigData;
class GroupManager;
class LoadFactoryFile;
class MixerData;
class QAction;
class QWidget;
class RestorePresets;
class Ui_MixerWindow;
struct WorkflowContext;

// What the menu controller needs of the window around it; every member may stay empty.
struct MixerMenuWindowHooks
{
    QWidget* messageParent = nullptr; // parent of the workflows' message boxes
    GroupManager* groupManager = nullptr;
    std::function<void()> refreshModeAndRights;
    // Preset numbers first to last (1-based) become "Empty".
    std::function<void(int first, int last)> clearPresetNames;
    std::function<void()> openLocalPresetFile;
    std::function<void()> saveLocalPresetFile;
    std::function<void()> onDeviceRenamed;
};

// Runs the mixer window's menu bar for the unit shown (currentDevice): each handler
// runs its dialog, keeps the accepted value in the mixer record and sends it by key,
// or starts a preset, factory-file or firmware workflow on the current unit. As the
// window's menu listener it puts the unit's display mode, lock, rights and
// password-change outcome back into the menu.
//
// Mode and preset passwords are kept in memory only; they are never logged or shown.
class MixerMenuUiController : public IMixerMenuListener
{
public:
    MixerMenuUiController(Ui_MixerWindow* ui, MixerData* mixerData,
                          MixerMenuWindowHooks hooks = MixerMenuWindowHooks());
    ~MixerMenuUiController() override;
    MixerMenuUiController(const MixerMenuUiController&) = delete;
    MixerMenuUiController& operator=(const MixerMenuUiController&) = delete;

    // IMixerMenuListener
    void onDisplayModeChanged() override;
    void onLockUnitChanged() override;
    void onAccessRightsChanged() override;
    void onChangePasswordStatusChanged() override;

    // User modes and passwords.
    void onEnterPasswordAction();
    void onChangePasswordAction(int mode);
    void onPresetPasswordAction(bool developer);
    void onLockUnitAction();
    void unlockIfLocked();
    void changeSameGroupPwd(int mode, const QString& oldPassword, const QString& newPassword);
    void switchGroupDeviceUserTypeByPassword(const QString& text);

    // Access rights.
    void onChangeAdminAccessRights();
    void onChangeUserAccessRights();
    void onChangeLockAccessRights();
    void onPresetAdminAccessRightsAction();
    void onPresetUserAccessRightsAction();
    void onPresetLockedAccessRightsAction();

    // Device settings and presets.
    void onFactoryFileAction();
    void onRestorePresetsAction();
    void onBackupPresetsAction();
    void onNetworkSettingsAction();
    void onPowerOnPresetAction();
    void onReadOnlyPresetRangeAction();
    void onAutoPowerDownAction();
    void onDisplayModeAction(int mode);
    void onClearPresetsAction(bool factory);
    void onFirmwareUpdateAction();
    void onAboutAction();

    // Send helpers: each reads its value from the record at the time of the call.
    void sendDisplayMode();
    void sendLockUnit(bool locked);
    void sendAutoPowerDown();
    void sendReadOnlyPresetRange();
    void sendPowerOnPreset();
    void sendLockedAccessRights();
    void sendUserAccessRights();
    void sendAdminAccessRights();
    void sendPresetLockedAccessRights();
    void sendPresetUserAccessRights();
    void sendPresetAdminAccessRights();
    void sendPresetAdminPassword();
    void sendPresetDeveloperPassword();
    void sendNetworkConfigure();
    static void setDeviceLockUnit(Device* device, bool locked);
    static void setDeviceUserMode(Device* device, int mode);
    static void setDeviceModePassword(Device* device, int mode, const QString& password);

    // What the main window shows of the current unit's groups; nothing is sent.
    void mirrorAccessRightsToLinkedUnits();
    void mirrorUserModeToLinkedUnits();

    // The workflow objects last started; null before the first start.
    BackupPresets* backupPresets() const;
    RestorePresets* restorePresets() const;
    LoadFactoryFile* loadFactoryFile() const;
    CreateFactoryFile* createFactoryFile() const;

private:
    void connectActions();
    void refreshModeAndRights();
    QVector<Device*> linkedDevices() const;
    WorkflowContext workflowContext() const;
    QString& modePassword(int mode);

    Ui_MixerWindow* m_ui;
    MixerData* m_mixerData;
    DeviceSystemConfigData* m_deviceSystemConfigData;
    QPointer<LoadFactoryFile> m_loadFactoryFile;
    QPointer<BackupPresets> m_backupPresets;
    QPointer<RestorePresets> m_restorePresets;
    QPointer<CreateFactoryFile> m_createFactoryFile;
    QVector<QAction*> m_displayModeActions;
    MixerMenuWindowHooks m_hooks;
};
