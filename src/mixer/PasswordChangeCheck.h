#pragma once

#include <QString>

// What is wrong with a password change, in the order the checks run.
enum class PasswordChangeProblem
{
    None,
    OldEmpty, // the old field is empty, the current password is not
    NewEmpty,
    ConfirmEmpty,
    Mismatch,     // new and confirmation differ
    OldIncorrect, // old differs from the current password
    SameAsOld,    // new equals the current password
};

// The first check that fails. Empty means no characters (blanks count); comparisons
// are exact and case-sensitive. While the current password is empty, the old field is
// right only when it is empty too.
PasswordChangeProblem checkPasswordChange(const QString& oldPassword, const QString& newPassword,
                                          const QString& confirmPassword, const QString& currentPassword);
// The warning shown for a problem; empty for None.
QString passwordChangeMessage(PasswordChangeProblem problem);
