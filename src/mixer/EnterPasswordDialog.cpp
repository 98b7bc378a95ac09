/*
 * Builds the password prompt with an empty field, whatever text the form holds, and focuses it so
 * typing starts at once.
 */
#include "mixer/EnterPasswordDialog.h"

#include "ui_EnterPasswordDialog.h"

EnterPasswordDialog::EnterPasswordDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::EnterPasswordDialog)
{
    m_ui->setupUi(this);
    m_ui->passwordLineEdit->clear();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // After the flags: replacing them drops the focus.
    m_ui->passwordLineEdit->setFocus();
}

EnterPasswordDialog::~EnterPasswordDialog() = default;

QString EnterPasswordDialog::password() const
{
    return m_ui->passwordLineEdit->text();
}
