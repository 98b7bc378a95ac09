#include "mixer/UserAccessRightsDiag.h"

#include "store/AccessRights.h"

#include "ui_UserAccessRightsDialog.h"

UserAccessRightsDiag::UserAccessRightsDiag(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::UserAccessRightsDialog)
{
    m_ui->setupUi(this);
    using namespace UnitAccessRights;
    bind({
        {m_ui->loadPresetsCheckBox, LoadPresets},
        {m_ui->savePresetsCheckBox, SavePresets},
        {m_ui->frontPanelAccessCheckBox, FrontPanelAccess},
        {m_ui->displayLockCheckBox, DisplayLock},
        {m_ui->changeLockedCheckBox, ChangeLocked},
        {m_ui->changeUnitNameCheckBox, ChangeUnitName},
        {m_ui->lockAutoCheckBox, LockAuto},
        {m_ui->changeUnitConfigCheckBox, ChangeUnitConfig},
        {m_ui->loadEmptyPresetCheckBox, LoadEmptyPreset},
        {m_ui->upgradeFirmwareCheckBox, UpgradeFirmware},
    });
}

UserAccessRightsDiag::~UserAccessRightsDiag() = default;
