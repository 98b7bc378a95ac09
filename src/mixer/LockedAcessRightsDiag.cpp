/*
 * Builds the locked-rights form and hands its boxes to the base class through unitRightBindings.
 */
#include "mixer/LockedAcessRightsDiag.h"

#include "ui_LockedAccessRightsDialog.h"

LockedAcessRightsDiag::LockedAcessRightsDiag(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::LockedAccessRightsDialog)
{
    m_ui->setupUi(this);
    bind(unitRightBindings(*m_ui, {}));
}

LockedAcessRightsDiag::~LockedAcessRightsDiag() = default;
