#pragma once

// The unit list as other parts hold it; it has no operations of its own.
class IDeviceManager
{
protected:
    ~IDeviceManager() = default;
};
