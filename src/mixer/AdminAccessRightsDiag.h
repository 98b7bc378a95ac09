#pragma once

#include "mixer/AccessRightsDialog.h"

#include <memory>

namespace Ui {
class AdminAccessRightsDialog;
}

// Edits a unit's admin-mode rights word: all eleven bits.
class AdminAccessRightsDiag : public AccessRightsDialog
{
public:
    explicit AdminAccessRightsDiag(QWidget* parent = nullptr);
    ~AdminAccessRightsDiag() override;

private:
    std::unique_ptr<Ui::AdminAccessRightsDialog> m_ui;
};
