/*
 * Builds the password prompt: the field gets a byte-limit validator parented to itself, and the
 * window keeps a close button. setPrompt writes the field text and password reads it.
 */
#include "mixer/PresetPasswordDialog.h"

#include "mixer/PasswordBytesValidator.h"

#include "ui_PresetDeveloperPasswordDialog.h"

PresetPasswordDialog::PresetPasswordDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::PresetDeveloperPasswordDialog)
{
    m_ui->setupUi(this);
    m_ui->passwordLineEdit->setValidator(new PasswordBytesValidator(m_ui->passwordLineEdit));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // After the flags: replacing them drops the focus.
    m_ui->passwordLineEdit->setFocus();
}

PresetPasswordDialog::~PresetPasswordDialog() = default;

void PresetPasswordDialog::setPrompt(const QString& label, const QString& password)
{
    m_ui->newPasswordLabel->setText(label);
    m_ui->passwordLineEdit->setText(password);
}

QString PresetPasswordDialog::password() const
{
    return m_ui->passwordLineEdit->text();
}
