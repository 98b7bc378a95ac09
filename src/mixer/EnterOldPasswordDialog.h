#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class EnterOldPasswordDialog;
}

// Takes the old password, the new one and its repetition for one user mode, and
// closes as accepted only once they pass the checks of checkPasswordChange.
class EnterOldPasswordDialog : public QDialog
{
public:
    explicit EnterOldPasswordDialog(QWidget* parent = nullptr);
    ~EnterOldPasswordDialog() override;

    // The password the unit holds for the mode; the checks compare against it.
    void setCurrentPassword(const QString& password);
    // True: the old-password field holds the current password, masked and read-only,
    // and the new-password field takes the focus. False: the old field takes it.
    void setOldPasswordKnown(bool known);
    // The confirmed new password; equals the new-password field once accepted.
    QString newPassword() const;

    // Runs the checks; a failing check warns, moves the focus and keeps the dialog open.
    void accept() override;

private:
    std::unique_ptr<Ui::EnterOldPasswordDialog> m_ui;
    QString m_currentPassword;
};
