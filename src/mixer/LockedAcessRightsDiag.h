#pragma once

#include "mixer/AccessRightsDialog.h"

#include <memory>

namespace Ui {
class LockedAccessRightsDialog;
}

// Edits a unit's locked-state rights word: bits 0, 1, 2, 5, 7, 8 and 9.
class LockedAcessRightsDiag : public AccessRightsDialog
{
public:
    explicit LockedAcessRightsDiag(QWidget* parent = nullptr);
    ~LockedAcessRightsDiag() override;

    // Each box enabled exactly when its bit is set in the mask; checks are kept.
    void setEnableMask(uint32_t mask) { applyEnableMask(mask); }

private:
    std::unique_ptr<Ui::LockedAccessRightsDialog> m_ui;
};
