// The mixer window's menus, widgets and pages by the unit's mode, lock, rights and
// operating mode.
#include "mixer/Logging.h"
#include "mixer/MixerTopPanelUiController.h"
#include "mixer/MixerWindow.h"
#include "mixer/UiPermissionPolicy.h"
#include "mixer/data/MixerData.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QMenu>

namespace {

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// Lower-case hex without padding for the rights words in the debug line, e.g. 255 gives "0xff".
QString hexWord(uint32_t word)
{
    return QStringLiteral("0x") + QString::number(word, 16);
}

// False for a menu with no actions or with every action hidden; callers must first set the
// visibility of the menu's actions, or the menu's own entry is judged on stale states.
bool hasVisibleAction(const QMenu* menu)
{
    const QList<QAction*> actions = menu->actions();
    return std::any_of(actions.begin(), actions.end(),
                       [](const QAction* action) { return action->isVisible(); });
}

// One enabled state is set on each listed widget.
void enableAll(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

void showAll(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}

} // namespace

void MixerWindow::setUiVisibleByModeAndAccessRights()
{
    const AccessRightsResolver& resolver = m_mixerData->accessRightsResolver;
    const UiPermissionPolicy policy(&resolver);
    // Without a current unit this is false; it feeds only the debug line below.
    const bool storeLocked = currentDevice && currentDevice->subjectStore()->isLocked();
    qCDebug(lcMixer).noquote() << "MixerWindow::setUiVisibleByModeAndAccessRights()" << resolver.mode()
                               << boolText(resolver.isLocked()) << boolText(storeLocked)
                               << hexWord(resolver.rights())
                               << hexWord(m_mixerData->effectivePresetAccessRights())
                               << boolText(policy.canOpenPresetFile())
                               << boolText(policy.canSavePresetFile());
    updateMenuVisibility(policy);
    // This enables the pages among other widgets, so the loading check below must come after it or
    // a loading unit would get usable pages.
    updateWidgetAccess(policy);
    // A unit still loading keeps its pages and top panel disabled until its data are in.
    if (m_loadingDevice) {
        m_ui->tabs->setEnabled(false);
        m_topPanelUiController->setTopPanelEnabled(false);
    }
}

void MixerWindow::updateMenuVisibility(const UiPermissionPolicy& policy)
{
    Ui_MixerWindow* ui = m_ui.get();
    ui->openAction->setVisible(policy.canOpenPresetFile());
    ui->saveAction->setVisible(policy.canSavePresetFile());
    ui->loadFactoryFileAction->setVisible(policy.canUseFactoryFile());
    // The same action gets one of two labels: developer mode creates a factory file, other modes
    // load one; its visibility comes from the policy alone.
    ui->loadFactoryFileAction->setText(m_mixerData->accessRightsResolver.isDeveloperMode()
                                           ? QStringLiteral("Create Factory File")
                                           : QStringLiteral("Load Factory File"));
    ui->backupPresetsAction->setVisible(policy.canBackupPresets());
    ui->restorePresetsAction->setVisible(policy.canRestorePresets());
    // Placed after the five File actions above so the File menu's entry hides once none of them is
    // visible.
    ui->menuFile->menuAction()->setVisible(hasVisibleAction(ui->menuFile));
    ui->passwordMenu->menuAction()->setVisible(policy.canChangeModePasswords());
    ui->accessRightsMenu->menuAction()->setVisible(policy.canChangeAccessRights());
    ui->changePasswordAction->setVisible(policy.canChangePassword());
    ui->networkSettingsAction->setVisible(policy.canChangeNetworkSettings());
    ui->powerOnPresetAction->setVisible(policy.canChangePowerOnPreset());
    ui->readOnlyPresetRangeAction->setVisible(policy.canChangeReadOnlyPresetRange());
    ui->autoPowerDownAction->setVisible(policy.canChangeAutoPowerDown());
    ui->configurLockedAccessRightsAction->setVisible(policy.canConfigureLockedAccessRights());
    ui->configurUserAccessRightsAction->setVisible(policy.canConfigureUserAccessRights());
    // The admin rights entry is hidden in every mode.
    ui->configurAdminAccessRightsAction->setVisible(false);
    // Evaluated after the locked, user and admin configure actions, so the submenu disappears when
    // all three are hidden.
    ui->configurAccessRightsMenu->menuAction()->setVisible(hasVisibleAction(ui->configurAccessRightsMenu));
    ui->lockUnitAction->setVisible(policy.canLockUnit());
    ui->firmwareUpdateAction->setVisible(policy.canUpgradeFirmware());
    ui->presetMenu->menuAction()->setVisible(policy.canEditPresetSettings());
}

void MixerWindow::updateWidgetAccess(const UiPermissionPolicy& policy)
{
    Ui_MixerWindow* ui = m_ui.get();
    // These widgets are switched on unconditionally first; the channel-access calls at the end of
    // this method switch parts off again, e.g. the operating mode buttons 1 and 2 when outputs are
    // inaccessible, so this order must stay.
    enableAll({ui->powerOnButton, ui->opMute1Button, ui->opMute2Button, ui->presetComboBox,
               ui->presetNameLineEdit, ui->deviceRecallButton, ui->aesToAnalogButton,
               ui->operatingModeButton1, ui->operatingModeButton2, ui->operatingModeButton3,
               ui->operatingModeButton4, ui->linkedDevicesComboBox1, ui->linkedDevicesComboBox2,
               ui->linkedDevicesComboBox3, ui->linkedDevicesComboBox4, ui->tabs},
              true);
    ui->deviceNameLineEdit->setEnabled(policy.canChangeUnitName());
    ui->deviceStoreButton->setEnabled(policy.canStorePresetOnUnit());
    ui->computerStoreButton->setEnabled(policy.canStorePresetToFile());
    ui->computerRecallButton->setEnabled(policy.canRecallPresetFromFile());
    const AccessRightsResolver& resolver = m_mixerData->accessRightsResolver;
    // While locked, the developer-only controls keep whatever visibility they had; only an
    // unlocked unit shows or hides them by developer mode.
    if (!resolver.isLocked())
        setDeveloperControlsVisible(resolver.isDeveloperMode());
    // Visibility by operating mode is set before access; hiding and disabling are independent, so
    // a hidden widget may still be enabled.
    updateInputMixerByOperatingMode();
    updateLevelsByOperatingMode();
    setInputChannelAccess(m_mixerData->isInputChannelAccessible());
    setOutputChannelAccess(m_mixerData->isOutputChannelAccessible());
}

void MixerWindow::setInputChannelAccess(bool e)
{
    Ui_MixerWindow* ui = m_ui.get();
    // A nonzero operating mode reads as true here; page 4 follows input access alone, page 5 needs
    // both access and that flag.
    const bool stereo = m_mixerData->mixerTopPanelData.operatingMode;
    ui->tabs->setTabEnabled(4, e);
    ui->tabs->setTabEnabled(5, e && stereo);
    enableAll({ui->analog1Widget1, ui->analog2Widget1, ui->analog1Widget2, ui->analog2Widget2,
               ui->aes1Widget1, ui->aes2Widget1, ui->aes1Widget2, ui->aes2Widget2, ui->input1NameLineEdit,
               ui->input1LevelSlider, ui->input1LevelSpinBox, ui->toInputEQ1DelayButton,
               ui->input1RMSLimiterButton, ui->inputLinkButton, ui->input2NameLineEdit},
              e);
    // Input 2's level stays disabled while the input link is checked, e.g. access true and link
    // checked give false; the link state is read once, at this call.
    const bool input2Level = e && !ui->inputLinkButton->isChecked();
    enableAll({ui->input2LevelSlider, ui->input2LevelSpinBox}, input2Level);
    enableAll({ui->toInputEQ2DelayButton, ui->input2RMSLimiterButton}, e);
}

void MixerWindow::setOutputChannelAccess(bool e)
{
    Ui_MixerWindow* ui = m_ui.get();
    // Pages 6, 7 and 8 follow output access together.
    for (int page : {6, 7, 8})
        ui->tabs->setTabEnabled(page, e);
    enableAll({ui->operatingModeButton1, ui->operatingModeButton2, ui->toOutputEQ1DelayButton,
               ui->output1PhaseToggleButton, ui->output1RMSLimiterButton, ui->output1NameLineEdit,
               ui->toOutputEQ2DelayButton},
              e);
    // While outputs are linked, output 2's phase button stays disabled even with access; otherwise
    // it follows access.
    ui->output2PhaseToggleButton->setEnabled(isOutputLinked() ? false : e);
    enableAll({ui->output2RMSLimiterButton, ui->output2NameLineEdit, ui->limiter1Widget, ui->limiter2Widget,
               ui->outputLinkButton},
              e);
}

void MixerWindow::updateInputMixerByOperatingMode()
{
    Ui_MixerWindow* ui = m_ui.get();
    // The second column of the input mixer is hidden, not disabled, when the operating mode is
    // zero.
    showAll({ui->analog1Widget2, ui->analog2Widget2, ui->aes1Widget2, ui->aes2Widget2, ui->inputsLabel2,
             ui->toInput2Widget, ui->levelConnectLabel1_3},
            m_mixerData->mixerTopPanelData.operatingMode);
}

void MixerWindow::updateLevelsByOperatingMode()
{
    Ui_MixerWindow* ui = m_ui.get();
    const bool stereo = m_mixerData->mixerTopPanelData.operatingMode;
    showAll({ui->toInputMixerButton2, ui->inputLinkButton, ui->outputLinkButton, ui->levelConnectLabel2,
             ui->input2Widget, ui->input2TresholdWidget, ui->input2GainWidget, ui->input2AttackWidget,
             ui->input2HoldWidget, ui->input2ReleaseWidget, ui->input2RatioWidget, ui->Input2,
             ui->RMSLimiter2Widget},
            stereo);
    // The two-way labels take the opposite visibility, so exactly one of the two sets is shown.
    showAll({ui->levelConnect2WayLabel1, ui->levelConnect2WayLabel2}, !stereo);
}

void MixerWindow::setDeveloperControlsVisible(bool v)
{
    Ui_MixerWindow* ui = m_ui.get();
    // Only visibility changes here; whether these widgets are enabled is decided by the
    // channel-access methods.
    showAll({ui->input1RMSLimiterButton, ui->input2RMSLimiterButton, ui->output1RMSLimiterButton,
             ui->output2RMSLimiterButton, ui->release1, ui->release2, ui->release3, ui->release4,
             ui->limiter1ReleaseSpinBox, ui->limiter2ReleaseSpinBox, ui->limiter1ReleaseSpinBox_2,
             ui->limiter2ReleaseSpinBox_2},
            v);
}
