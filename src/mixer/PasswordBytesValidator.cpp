/*
 * Counts UTF-8 bytes, not characters, so a non-ASCII character uses up two to four of the fifteen
 * bytes.
 */
#include "mixer/PasswordBytesValidator.h"

QValidator::State PasswordBytesValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos)
    return input.toUtf8().size() <= MaxBytes ? Acceptable : Invalid;
}
