#include "mixer/PresetLockedAccessRightsDialog.h"

#include "store/AccessRights.h"

#include "ui_PresetLockedAccessRightsDialog.h"

PresetLockedAccessRightsDialog::PresetLockedAccessRightsDialog(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::PresetLockedAccessRightsDialog)
{
    m_ui->setupUi(this);
    bind({
        {m_ui->inputChannelCheckBox, PresetAccessRights::InputChannel},
        {m_ui->outputChannelCheckBox, PresetAccessRights::OutputChannel},
    });
}

PresetLockedAccessRightsDialog::~PresetLockedAccessRightsDialog() = default;
