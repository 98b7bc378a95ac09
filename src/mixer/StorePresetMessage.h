#pragma once

#include <QByteArray>
#include <QString>

// The 20-byte message that stores the unit's current settings as a preset: the name in
// Latin-1 (unrepresentable characters as '?', cut to 15 characters), zero-padded to 16
// bytes, then the 0-based location as a little-endian int32.
QByteArray storePresetMessage(int location, const QString& name);
