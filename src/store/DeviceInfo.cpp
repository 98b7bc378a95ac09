/*
 * Writes and reads a unit's three identity strings in one fixed order, mac first.
 */
#include "store/DeviceInfo.h"

QDataStream& operator<<(QDataStream& out, const DeviceInfo& info)
{
    out << info.mac << info.name << info.ip;
    return out;
}

QDataStream& operator>>(QDataStream& in, DeviceInfo& info)
{
    in >> info.mac >> info.name >> info.ip;
    return in;
}
