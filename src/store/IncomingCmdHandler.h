#pragma once

#include "protocol/Uid.h"

#include <cstdint>

class CmdReceiver;
class DeviceDataController;
class NetworkController;
struct PresetName;

// Listens to one unit's link and receiver: asks the unit for its whole state and its
// preset names on every connection, drops its meters to rest on disconnection, and
// turns every attribute frame of the unit into a key (or a record) for the unit's
// data controller. Records are read at their fixed layouts; a short one reads as
// zero-filled, with a debug line.
class IncomingCmdHandler
{
public:
    IncomingCmdHandler() = default;
    IncomingCmdHandler(const IncomingCmdHandler&) = delete;
    IncomingCmdHandler& operator=(const IncomingCmdHandler&) = delete;

    // Connects to the link and its receiver (directly). Call before anything else
    // connects to the link's deviceConnected and deviceDisconnected, so this runs first.
    void init(NetworkController* link, DeviceDataController* dataController);

    void onDeviceConnected();
    void onDeviceDisconnected();
    void onGotAttributeData(Uid uid, const uint8_t* data, int length);
    void onReceivedPresetNames(const PresetName* names);

private:
    NetworkController* m_link = nullptr;
    CmdReceiver* m_receiver = nullptr;
    DeviceDataController* m_dataController = nullptr;
};
