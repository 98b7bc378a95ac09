#pragma once

#include <QValidator>

// Refuses keystrokes after which a password no longer fits the unit's 16-byte field
// (15 bytes of UTF-8 and the ending zero byte); the data path would cut it silently.
class PasswordBytesValidator : public QValidator
{
public:
    static constexpr int MaxBytes = 15;

    explicit PasswordBytesValidator(QObject* parent)
        : QValidator(parent)
    {}

    State validate(QString& input, int& pos) const override;
};
