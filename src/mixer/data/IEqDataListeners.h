#pragma once

#include "mixer/data/ILinkListener.h"

class IEqDataListener;

// The four EQ tabs.
class IEqDataListeners : public ILinkListener
{
public:
    // 0 InputEQ1, 1 InputEQ2, 2 OutputEQ1, any other value OutputEQ2; may be null.
    virtual IEqDataListener* eqDataListener(int index) = 0;

protected:
    ~IEqDataListeners() = default;
};
