#include "mixer/AdminAccessRightsDiag.h"

#include "store/AccessRights.h"

#include "ui_AdminAccessRightsDialog.h"

AdminAccessRightsDiag::AdminAccessRightsDiag(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::AdminAccessRightsDialog)
{
    m_ui->setupUi(this);
    using namespace UnitAccessRights;
    bind({
        {m_ui->loadPresetsCheckBox, LoadPresets},
        {m_ui->savePresetsCheckBox, SavePresets},
        {m_ui->frontPanelAccessCheckBox, FrontPanelAccess},
        {m_ui->displayLockCheckBox, DisplayLock},
        {m_ui->changeUserCheckBox, ChangeUser},
        {m_ui->changeLockedCheckBox, ChangeLocked},
        {m_ui->changeUnitNameCheckBox, ChangeUnitName},
        {m_ui->lockAutoCheckBox, LockAuto},
        {m_ui->changeUnitConfigCheckBox, ChangeUnitConfig},
        {m_ui->loadEmptyPresetCheckBox, LoadEmptyPreset},
        {m_ui->upgradeFirmwareCheckBox, UpgradeFirmware},
    });
}

AdminAccessRightsDiag::~AdminAccessRightsDiag() = default;
