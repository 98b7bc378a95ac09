#pragma once

// The input and output link flags of the unit shown in the mixer window (channel 2
// follows channel 1). The setters store the flag and tell every view that shows it;
// they send nothing.
class ILinkController
{
public:
    virtual bool isInputLinked() = 0;
    virtual bool isOutputLinked() = 0;
    virtual void setInputLinked(bool linked) = 0;
    virtual void setOutputLinked(bool linked) = 0;

protected:
    ~ILinkController() = default;
};
