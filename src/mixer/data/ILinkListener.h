#pragma once

// Told when the input or output link of the unit shown changes (channel 2 follows
// channel 1).
class ILinkListener
{
public:
    virtual void onInputLinkChanged(bool linked) = 0;
    virtual void onOutputLinkChanged(bool linked) = 0;

protected:
    ~ILinkListener() = default;
};
