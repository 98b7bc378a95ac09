#include "groups/widgets/DeleteGroupMemberDialog.h"

#include "ui_DeleteGroupMemberDialog.h"

DeleteGroupMemberDialog::DeleteGroupMemberDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DeleteGroupMemberDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

DeleteGroupMemberDialog::~DeleteGroupMemberDialog() = default;
