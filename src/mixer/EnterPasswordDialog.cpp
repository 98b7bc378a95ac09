#include "mixer/EnterPasswordDialog.h"

#include "ui_EnterPasswordDialog.h"

EnterPasswordDialog::EnterPasswordDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::EnterPasswordDialog)
{
    m_ui->setupUi(this);
    m_ui->passwordLineEdit->clear();
    m_ui->passwordLineEdit->setFocus();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

EnterPasswordDialog::~EnterPasswordDialog() = default;

QString EnterPasswordDialog::password() const
{
    return m_ui->passwordLineEdit->text();
}
