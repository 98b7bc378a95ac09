/*
 * Builds the locked-state preset rights form, then passes its preset-right bindings to the base
 * class's bind; setupUi must come first so the bound controls exist.
 */
#include "mixer/PresetLockedAccessRightsDialog.h"

#include "ui_PresetLockedAccessRightsDialog.h"

PresetLockedAccessRightsDialog::PresetLockedAccessRightsDialog(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::PresetLockedAccessRightsDialog)
{
    m_ui->setupUi(this);
    bind(presetRightBindings(*m_ui));
}

PresetLockedAccessRightsDialog::~PresetLockedAccessRightsDialog() = default;
