#pragma once

#include "mixer/AccessRightsDialog.h"

#include <memory>

namespace Ui {
class PresetLockedAccessRightsDialog;
}

// Edits a unit's preset rights word of the locked state: input and output channels.
class PresetLockedAccessRightsDialog : public AccessRightsDialog
{
public:
    explicit PresetLockedAccessRightsDialog(QWidget* parent = nullptr);
    ~PresetLockedAccessRightsDialog() override;

private:
    std::unique_ptr<Ui::PresetLockedAccessRightsDialog> m_ui;
};
