#pragma once

#include "store/UnitModel.h"

#include <QDataStream>
#include <QMetaType>
#include <QString>

// Identity of a unit; the MAC address text is its key (exact, case-sensitive).
struct DeviceInfo
{
    static constexpr quint16 DefaultPort = 50168;

    QString mac;
    QString name;
    QString ip; // IPv4 address as dotted text; the link connects here
    quint16 port = DefaultPort;
    quint16 deviceType = quint16(UnitModel::ZorOne); // a UnitModel; discovery also lets 3 through
    bool mode = true;                                // operating-mode flag
    bool isDemo = false;
};

// Group-file form: mac, name and ip as strings; the reader leaves the other fields alone.
QDataStream& operator<<(QDataStream& out, const DeviceInfo& info);
QDataStream& operator>>(QDataStream& in, DeviceInfo& info);

Q_DECLARE_METATYPE(DeviceInfo)
Q_DECLARE_METATYPE(DeviceInfo*)
