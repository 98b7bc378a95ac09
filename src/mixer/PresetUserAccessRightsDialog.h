#pragma once

#include "mixer/AccessRightsDialog.h"

#include <memory>

namespace Ui {
class PresetUserAccessRightsDialog;
}

// Edits a unit's preset rights word of user mode: input and output channels.
class PresetUserAccessRightsDialog : public AccessRightsDialog
{
public:
    explicit PresetUserAccessRightsDialog(QWidget* parent = nullptr);
    ~PresetUserAccessRightsDialog() override;

private:
    std::unique_ptr<Ui::PresetUserAccessRightsDialog> m_ui;
};
