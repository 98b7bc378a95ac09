#include "mixer/PresetUserAccessRightsDialog.h"

#include "store/AccessRights.h"

#include "ui_PresetUserAccessRightsDialog.h"

PresetUserAccessRightsDialog::PresetUserAccessRightsDialog(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::PresetUserAccessRightsDialog)
{
    m_ui->setupUi(this);
    bind({
        {m_ui->inputChannelCheckBox, PresetAccessRights::InputChannel},
        {m_ui->outputChannelCheckBox, PresetAccessRights::OutputChannel},
    });
}

PresetUserAccessRightsDialog::~PresetUserAccessRightsDialog() = default;
