#pragma once

// The mixer window's menu; told after the value was stored in the mixer record.
class IMixerMenuListener
{
public:
    virtual void onDisplayModeChanged() = 0;
    virtual void onLockUnitChanged() = 0;
    virtual void onAccessRightsChanged() = 0;
    virtual void onChangePasswordStatusChanged() = 0;
    virtual ~IMixerMenuListener() = default;
};
