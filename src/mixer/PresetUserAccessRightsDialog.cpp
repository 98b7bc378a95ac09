/*
 * Sets up the generated form first, because presetRightBindings reads its widgets, then hands
 * those bindings to the base's bind.
 */
#include "mixer/PresetUserAccessRightsDialog.h"

#include "ui_PresetUserAccessRightsDialog.h"

PresetUserAccessRightsDialog::PresetUserAccessRightsDialog(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::PresetUserAccessRightsDialog)
{
    m_ui->setupUi(this);
    bind(presetRightBindings(*m_ui));
}

PresetUserAccessRightsDialog::~PresetUserAccessRightsDialog() = default;
