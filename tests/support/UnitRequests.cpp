#include "UnitRequests.h"

#include "SimulatedUnit.h"

namespace zortest {

namespace {

// A get-attribute frame: header, the 4 Uid bytes, checksum 0, end flag.
QByteArray getFrame(const char* uid)
{
    return hexBytes("02aa01aa 0c000000 0200 0000 00000000") + hexBytes(uid) + hexBytes("00000000 23011111");
}

} // namespace

QList<QByteArray> connectionRequests()
{
    return {
        getFrame("19000000"),                                                         // SynDeviceInit
        hexBytes("02aa01aa 0c000000 0300 0000 00000000 1200 0000 12000000 23011111"), // preset names
        getFrame("13000002"),                                                         // IsPowerOff
        getFrame("05000000"),                                                         // OperatingMode
        getFrame("0d000001"),                                                         // Output1Mute
        getFrame("0d010001"),                                                         // Output2Mute
        getFrame("13000001"),                                                         // LockUnit
        getFrame("17000000"), // CurrentModeTypeSubject
        getFrame("13000108"), // UserAccessRights
        getFrame("13000208"), // AdminAccessRights
        getFrame("13000008"), // LockedAcessRights
        getFrame("1b000000"), // DeviceName
    };
}

} // namespace zortest
