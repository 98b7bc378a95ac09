/*
 * Builds the admin preset rights form, then passes its preset-right bindings to the base class's
 * bind; setupUi must come first so the bound controls exist.
 */
#include "mixer/PresetAdminAccessRightsDialog.h"

#include "ui_PresetAdminAccessRightsDialog.h"

PresetAdminAccessRightsDialog::PresetAdminAccessRightsDialog(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::PresetAdminAccessRightsDialog)
{
    m_ui->setupUi(this);
    bind(presetRightBindings(*m_ui));
}

PresetAdminAccessRightsDialog::~PresetAdminAccessRightsDialog() = default;
