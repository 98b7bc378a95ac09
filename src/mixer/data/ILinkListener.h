#pragma once

// Told when the mixer window's input or output channels are linked or unlinked.
class ILinkListener
{
public:
    virtual void onInputLinkChanged(bool linked) = 0;
    virtual void onOutputLinkChanged(bool linked) = 0;

protected:
    ~ILinkListener() = default;
};
