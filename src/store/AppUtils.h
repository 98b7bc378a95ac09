#pragma once

#include <QString>

// A version text as a version number: trailing zero segments dropped, a single
// segment shown with ".0" ("2" -> "2.0", "1.02.3" -> "1.2.3", "V1" -> "").
QString normalizeVersionString(const QString& text);

// A modal information box with the program icon, centred on the primary screen.
void showInfoMessage(const QString& title, const QString& text);
