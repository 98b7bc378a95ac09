#include "mixer/LockedAcessRightsDiag.h"

#include "store/AccessRights.h"

#include "ui_LockedAccessRightsDialog.h"

LockedAcessRightsDiag::LockedAcessRightsDiag(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::LockedAccessRightsDialog)
{
    m_ui->setupUi(this);
    using namespace UnitAccessRights;
    bind({
        {m_ui->loadPresetsCheckBox, LoadPresets},
        {m_ui->savePresetsCheckBox, SavePresets},
        {m_ui->frontPanelAccessCheckBox, FrontPanelAccess},
        {m_ui->changeUnitNameCheckBox, ChangeUnitName},
        {m_ui->changeUnitConfigCheckBox, ChangeUnitConfig},
        {m_ui->loadEmptyPresetCheckBox, LoadEmptyPreset},
        {m_ui->upgradeFirmwareCheckBox, UpgradeFirmware},
    });
}

LockedAcessRightsDiag::~LockedAcessRightsDiag() = default;
