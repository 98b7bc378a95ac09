#include "mixer/PresetAdminAccessRightsDialog.h"

#include "store/AccessRights.h"

#include "ui_PresetAdminAccessRightsDialog.h"

PresetAdminAccessRightsDialog::PresetAdminAccessRightsDialog(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::PresetAdminAccessRightsDialog)
{
    m_ui->setupUi(this);
    bind({
        {m_ui->inputChannelCheckBox, PresetAccessRights::InputChannel},
        {m_ui->outputChannelCheckBox, PresetAccessRights::OutputChannel},
    });
}

PresetAdminAccessRightsDialog::~PresetAdminAccessRightsDialog() = default;
