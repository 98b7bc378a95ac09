/*
 * Sets up the form, then adds this dialog's three lock-related boxes to the shared unit rights
 * bindings before passing all of them to the base's bind.
 */
#include "mixer/UserAccessRightsDiag.h"

#include "ui_UserAccessRightsDialog.h"

UserAccessRightsDiag::UserAccessRightsDiag(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::UserAccessRightsDialog)
{
    m_ui->setupUi(this);
    using namespace UnitAccessRights;
    const Bindings own = {
        {m_ui->displayLockCheckBox, DisplayLock},
        {m_ui->changeLockedCheckBox, ChangeLocked},
        {m_ui->lockAutoCheckBox, LockAuto},
    };
    bind(unitRightBindings(*m_ui, own));
}

UserAccessRightsDiag::~UserAccessRightsDiag() = default;
