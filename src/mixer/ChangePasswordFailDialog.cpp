/*
 * Builds the refused-password notice from its form and leaves only a close button in its title
 * bar.
 */
#include "mixer/ChangePasswordFailDialog.h"

#include "ui_ChangePassworFailDialog.h"

ChangePasswordFailDialog::ChangePasswordFailDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::ChangePassworFailDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

ChangePasswordFailDialog::~ChangePasswordFailDialog() = default;
