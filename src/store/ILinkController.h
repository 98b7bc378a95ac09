#pragma once

// The input and output link flags of the unit shown in the mixer window.
class ILinkController
{
public:
    virtual bool isInputLinked() = 0;
    virtual bool isOutputLinked() = 0;

protected:
    ~ILinkController() = default;
};
