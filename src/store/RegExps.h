#pragma once

#include <QRegularExpression>

// Patterns shared by the input validators of the windows.
extern const QRegularExpression nameRegExp;
extern const QRegularExpression textRegExp;
extern const QRegularExpression ipAddressRegExp;
extern const QRegularExpression ipAddressFormatRegExp;
