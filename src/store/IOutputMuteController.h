#pragma once

// The output mute flags of the unit shown in the mixer window.
class IOutputMuteController
{
public:
    virtual bool isOutput1Muted() = 0;
    virtual bool isOutput2Muted() = 0;

protected:
    ~IOutputMuteController() = default;
};
