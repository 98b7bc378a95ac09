#pragma once

// The output mute flags of the unit shown in the mixer window. The setters store the
// flag and tell every view that shows it; they send nothing.
class IOutputMuteController
{
public:
    virtual bool isOutput1Muted() = 0;
    virtual bool isOutput2Muted() = 0;
    virtual void setOutput1Muted(bool muted) = 0;
    virtual void setOutput2Muted(bool muted) = 0;

protected:
    ~IOutputMuteController() = default;
};
