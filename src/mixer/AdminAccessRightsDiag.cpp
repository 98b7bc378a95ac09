/*
 * Builds the admin rights form and binds its boxes: the seven unit-right boxes shared by every
 * unit form, then four admin-only ones, so the dialog covers eleven bits.
 */
#include "mixer/AdminAccessRightsDiag.h"

#include "ui_AdminAccessRightsDialog.h"

AdminAccessRightsDiag::AdminAccessRightsDiag(QWidget* parent)
    : AccessRightsDialog(parent)
    , m_ui(new Ui::AdminAccessRightsDialog)
{
    m_ui->setupUi(this);
    using namespace UnitAccessRights;
    const Bindings own = {
        {m_ui->displayLockCheckBox, DisplayLock},
        {m_ui->changeUserCheckBox, ChangeUser},
        {m_ui->changeLockedCheckBox, ChangeLocked},
        {m_ui->lockAutoCheckBox, LockAuto},
    };
    // Must follow setupUi, which creates the boxes that the bindings store.
    bind(unitRightBindings(*m_ui, own));
}

AdminAccessRightsDiag::~AdminAccessRightsDiag() = default;
