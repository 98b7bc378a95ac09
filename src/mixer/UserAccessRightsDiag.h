#pragma once

#include "mixer/AccessRightsDialog.h"

#include <memory>

namespace Ui {
class UserAccessRightsDialog;
}

// Edits a unit's user-mode rights word: bits 0 to 9.
class UserAccessRightsDiag : public AccessRightsDialog
{
public:
    explicit UserAccessRightsDiag(QWidget* parent = nullptr);
    ~UserAccessRightsDiag() override;

    // Each box enabled exactly when its bit is set in the mask; checks are kept.
    void setEnableMask(uint32_t mask) { applyEnableMask(mask); }

private:
    std::unique_ptr<Ui::UserAccessRightsDialog> m_ui;
};
