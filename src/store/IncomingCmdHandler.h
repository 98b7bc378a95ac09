#pragma once

#include "protocol/IAttributeSink.h"
#include "protocol/Uid.h"

#include <cstdint>

class CmdReceiver;
class DeviceDataController;
struct PresetName;

// Listens to one unit's link and receiver: asks the unit for its whole state and its
// preset names on every connection, drops its meters to rest on disconnection, and
// turns every attribute frame of the unit into a key (or a record) for the unit's
// data controller. Records are read at their fixed layouts; a short one reads as
// zero-filled, with a debug line.
class IncomingCmdHandler final : public IAttributeSink
{
public:
    IncomingCmdHandler() = default;
    IncomingCmdHandler(const IncomingCmdHandler&) = delete;
    IncomingCmdHandler& operator=(const IncomingCmdHandler&) = delete;

    // Takes the link receiver's attribute frames (as its sink) and connects to its other
    // signals (directly). The owner of the link tells the handler of the link's
    // connection and disconnection, before anyone else.
    void init(CmdReceiver* receiver, DeviceDataController* dataController);

    // Asks the unit for its whole state and its preset names.
    void onDeviceConnected();
    // Drops the unit's meters to rest.
    void onDeviceDisconnected();
    void onGotAttributeData(Uid uid, const uint8_t* data, int length);
    void onAttributeData(const Uid& uid, const uint8_t* data, int length) override
    {
        onGotAttributeData(uid, data, length);
    }
    void onReceivedPresetNames(const PresetName* names);

private:
    CmdReceiver* m_receiver = nullptr;
    DeviceDataController* m_dataController = nullptr;
};
