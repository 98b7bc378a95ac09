/*
 * Runs the mode-password change form. The caller sets the unit's current password, then says
 * whether the old one is known, and accept() lets the dialog close only when checkPasswordChange
 * finds no problem. A refused entry shows the message for its problem and keeps the dialog open.
 */
#include "mixer/EnterOldPasswordDialog.h"

#include "mixer/Logging.h"
#include "mixer/PasswordBytesValidator.h"
#include "mixer/PasswordChangeCheck.h"

#include <QMessageBox>

#include "ui_EnterOldPasswordDialog.h"

EnterOldPasswordDialog::EnterOldPasswordDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::EnterOldPasswordDialog)
{
    m_ui->setupUi(this);
    // Only the new and repeated fields get the byte validator; the old-password field is left
    // without one.
    for (QLineEdit* edit : {m_ui->newPasswordLineEdit, m_ui->confirmPasswordLineEdit})
        edit->setValidator(new PasswordBytesValidator(edit));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

EnterOldPasswordDialog::~EnterOldPasswordDialog() = default;

void EnterOldPasswordDialog::setCurrentPassword(const QString& password)
{
    m_currentPassword = password;
}

// Reads m_currentPassword, so setCurrentPassword must be called first; the field is masked in both
// cases.
void EnterOldPasswordDialog::setOldPasswordKnown(bool known)
{
    QLineEdit* oldEdit = m_ui->oldPasswordLineEdit;
    oldEdit->setEchoMode(QLineEdit::Password);
    if (known) {
        oldEdit->setText(m_currentPassword);
        oldEdit->setReadOnly(true);
        m_ui->newPasswordLineEdit->setFocus(Qt::OtherFocusReason);
    } else {
        oldEdit->setFocus(Qt::OtherFocusReason);
    }
}

QString EnterOldPasswordDialog::newPassword() const
{
    return m_ui->confirmPasswordLineEdit->text();
}

void EnterOldPasswordDialog::accept()
{
    qCDebug(lcMixer) << "EnterOldPasswordDialog::accept()";
    const PasswordChangeProblem problem =
        checkPasswordChange(m_ui->oldPasswordLineEdit->text(), m_ui->newPasswordLineEdit->text(),
                            m_ui->confirmPasswordLineEdit->text(), m_currentPassword);
    if (problem == PasswordChangeProblem::None) {
        QDialog::accept();
        return;
    }
    // The warning is modal, so the focus moves only after it closes; problems other than the three
    // empty fields leave the focus where it was.
    QMessageBox::warning(this, QStringLiteral("Enter Password"), passwordChangeMessage(problem),
                         QMessageBox::Ok);
    QLineEdit* focusTarget = nullptr;
    switch (problem) {
    case PasswordChangeProblem::OldEmpty:
        focusTarget = m_ui->oldPasswordLineEdit;
        break;
    case PasswordChangeProblem::NewEmpty:
        focusTarget = m_ui->newPasswordLineEdit;
        break;
    case PasswordChangeProblem::ConfirmEmpty:
        focusTarget = m_ui->confirmPasswordLineEdit;
        break;
    default:
        break;
    }
    if (focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
}
