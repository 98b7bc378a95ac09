#pragma once

#include "mixer/AccessRightsDialog.h"

#include <memory>

namespace Ui {
class PresetAdminAccessRightsDialog;
}

// Edits a unit's preset rights word of admin mode: input and output channels.
class PresetAdminAccessRightsDialog : public AccessRightsDialog
{
public:
    explicit PresetAdminAccessRightsDialog(QWidget* parent = nullptr);
    ~PresetAdminAccessRightsDialog() override;

private:
    std::unique_ptr<Ui::PresetAdminAccessRightsDialog> m_ui;
};
