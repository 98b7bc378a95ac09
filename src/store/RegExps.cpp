/*
 * Defines the patterns the window validators share: name and text allow-lists of characters, a
 * dotted quad whose four parts run 0 to 255, and a looser four-digit-groups shape.
 */
#include "store/RegExps.h"

const QRegularExpression nameRegExp(QStringLiteral(R"(^[a-zA-Z0-9!@#%_&$^()+. ',;\-\[\]\{\}]*$)"));
const QRegularExpression textRegExp(QStringLiteral(R"(^[a-zA-Z0-9!@#%_/&<>$^*|()+. "'?,;\-\[\]\{\}\\]*$)"));
const QRegularExpression ipAddressRegExp(QStringLiteral(
    R"(((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])[\.]){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9]))"));
const QRegularExpression ipAddressFormatRegExp(QStringLiteral(R"(^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}$)"));
