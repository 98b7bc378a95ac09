/*
 * Sets up the generated password form, keeps only a close button on the window and gives the
 * password field the keyboard focus.
 */
#include "app/EnterAppPasswordDialog.h"

#include "ui_EnterAppPasswordDialog.h"

EnterAppPasswordDialog::EnterAppPasswordDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::EnterAppPasswordDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Typing goes straight into the password field without a click.
    m_ui->passwordLineEdit->setFocus();
}

// Defined here because the generated form class is complete only in this file.
EnterAppPasswordDialog::~EnterAppPasswordDialog() = default;

QString EnterAppPasswordDialog::password() const
{
    return m_ui->passwordLineEdit->text();
}

QLineEdit* EnterAppPasswordDialog::passwordLineEdit() const
{
    return m_ui->passwordLineEdit;
}
