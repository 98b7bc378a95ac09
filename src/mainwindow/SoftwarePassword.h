#pragma once

#include <QString>

// The software password that guards the start of the application. The entry
// lives in the native settings store (organisation "ZOR", application
// "Authentication", key "Authentication/ZOR") as "salt:digest" in lowercase
// hex: a 16-byte random salt and PBKDF2-HMAC-SHA256 of the UTF-8 password.
// These three functions are the only readers and writers of the entry.

// True when the entry is present and not empty.
bool isSoftwarePasswordSet();

// Checks the typed text exactly (case-sensitive, untrimmed). With no entry only
// the empty text passes. A plain entry left by an earlier version passes for
// exactly its text and is then rewritten in hashed form.
bool isSoftwarePasswordCorrect(const QString& typed);

// Empty: removes the guard (writes the empty string). Otherwise stores the
// hashed form under a fresh salt. The entry is on the store on return.
void storeSoftwarePassword(const QString& password);
