#pragma once

#include <QString>

// What is wrong with a password change, in the order the checks run.
enum class PasswordChangeProblem
{
    None,
    OldEmpty,
    NewEmpty,
    ConfirmEmpty,
    Mismatch,     // new and confirmation differ
    OldIncorrect, // old differs from the current password
    SameAsOld,    // new equals the current password
};

// The first check that fails. Empty means no characters (blanks count); comparisons
// are exact and case-sensitive.
PasswordChangeProblem checkPasswordChange(const QString& oldPassword, const QString& newPassword,
                                          const QString& confirmPassword, const QString& currentPassword);
// The warning shown for a problem; empty for None.
QString passwordChangeMessage(PasswordChangeProblem problem);
