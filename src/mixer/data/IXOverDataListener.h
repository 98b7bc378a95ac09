#pragma once

#include "mixer/data/ILinkListener.h"

// The crossover page: values from the unit (send false) and the user's edits (send true).
// Filters 0 and 2 are the high-passes of outputs 1 and 2, filters 1 and 3 their low-passes.
class IXOverDataListener : public ILinkListener
{
public:
    virtual void setFilterType(int filter, int type, bool send) = 0;
    virtual void setFrequency(int filter, int hz, bool send) = 0;
    virtual void setIsSumEnable(int filter, bool on, bool send) = 0;
    virtual ~IXOverDataListener() = default;
};
