#include "groups/widgets/DeleteGroupDialog.h"

#include "ui_DeleteGroupDialog.h"

DeleteGroupDialog::DeleteGroupDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DeleteGroupDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

DeleteGroupDialog::~DeleteGroupDialog() = default;
