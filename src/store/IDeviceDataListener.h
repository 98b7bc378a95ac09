#pragma once

struct DeviceGainLevels;

// Told by a unit's data controller of what the unit reported about itself.
class IDeviceDataListener
{
public:
    // A field of the unit's status or identity was updated from the unit.
    virtual void onStatusChanged() = 0;
    // The unit reported its name; comes before onStatusChanged.
    virtual void onNameChanged() = 0;
    // A new level block was built; valid during the call only, the listener copies it.
    virtual void onLevelsReceived(const DeviceGainLevels* levels) = 0;

protected:
    ~IDeviceDataListener() = default;
};
