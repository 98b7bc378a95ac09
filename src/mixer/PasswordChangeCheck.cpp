/*
 * Runs ordered checks on a password change and returns the first failure, then maps each outcome
 * to its warning text.
 */
#include "mixer/PasswordChangeCheck.h"

PasswordChangeProblem checkPasswordChange(const QString& oldPassword, const QString& newPassword,
                                          const QString& confirmPassword, const QString& currentPassword)
{
    // A mode without a password (a unit's default) takes its first one with the old
    // field left empty.
    if (oldPassword.isEmpty() && !currentPassword.isEmpty())
        return PasswordChangeProblem::OldEmpty;
    if (newPassword.isEmpty())
        return PasswordChangeProblem::NewEmpty;
    if (confirmPassword.isEmpty())
        return PasswordChangeProblem::ConfirmEmpty;
    // Mismatch comes before the old-password test, so a wrong old password with differing new
    // entries reports Mismatch.
    if (newPassword != confirmPassword)
        return PasswordChangeProblem::Mismatch;
    if (oldPassword != currentPassword)
        return PasswordChangeProblem::OldIncorrect;
    // Reached only when old equals current, so this also means new equals the old field.
    if (newPassword == currentPassword)
        return PasswordChangeProblem::SameAsOld;
    return PasswordChangeProblem::None;
}

QString passwordChangeMessage(PasswordChangeProblem problem)
{
    switch (problem) {
    case PasswordChangeProblem::None:
        return {};
    case PasswordChangeProblem::OldEmpty:
        return QStringLiteral("Old password cannot be empty");
    case PasswordChangeProblem::NewEmpty:
        return QStringLiteral("New password cannot be empty");
    case PasswordChangeProblem::ConfirmEmpty:
        return QStringLiteral("Confirm password cannot be empty");
    case PasswordChangeProblem::Mismatch:
        return QStringLiteral("New password and confirm password don't match!");
    case PasswordChangeProblem::OldIncorrect:
        return QStringLiteral("Old password is incorrect!");
    case PasswordChangeProblem::SameAsOld:
        return QStringLiteral("New password can\u2019t be same as old password!");
    }
    // Reached only for a value outside the enumerators, e.g. one cast from an int.
    return {};
}
