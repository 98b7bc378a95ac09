#pragma once

// Told when an output mute changes.
class IOutputMuteDataListener
{
public:
    virtual void onOutput1MuteChanged(bool muted) = 0;
    virtual void onOutput2MuteChanged(bool muted) = 0;

protected:
    ~IOutputMuteDataListener() = default;
};
