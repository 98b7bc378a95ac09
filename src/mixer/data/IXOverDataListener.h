#pragma once

#include "mixer/data/ILinkListener.h"

// The crossover: filters 0 output 1 high-pass, 1 output 1 low-pass, 2 output 2
// high-pass, 3 output 2 low-pass.
class IXOverDataListener : public ILinkListener
{
public:
    virtual void setFilterType(int filter, int type, bool send) = 0;
    virtual void setFrequency(int filter, int hz, bool send) = 0;
    virtual void setIsSumEnable(int filter, bool on, bool send) = 0;
    virtual ~IXOverDataListener() = default;
};
