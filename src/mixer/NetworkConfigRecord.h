#pragma once

#include <QByteArray>
#include <QString>

// The 88-byte value of "NetworkConfigure" sent to a unit: dhcp 1 for automatic
// settings, 0 for manual ones, then both texts as Latin-1, each cut to 15 bytes so that
// its 16-byte field always ends in a zero byte.
QByteArray networkConfigRecord(bool isManually, const QString& ipAddress, const QString& subnetMask);
