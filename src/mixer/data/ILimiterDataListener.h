/*
 * Receives each output peak limiter's load in ohms, level in dBu and release time in milliseconds,
 * plus inherited link changes.
 */
#pragma once

#include "mixer/data/ILinkListener.h"

// The output peak limiters' values from the unit.
class ILimiterDataListener : public ILinkListener
{
public:
    virtual void onOutput1LimiterOhmChanged(double ohm) = 0;
    virtual void onOutput1LimiterDBuChanged(double dBu) = 0;
    virtual void onOutput1LimiterReleaseTimeChanged(int ms) = 0;
    // Output 2 repeats output 1's three callbacks in the same order.
    virtual void onOutput2LimiterOhmChanged(double ohm) = 0;
    virtual void onOutput2LimiterDBuChanged(double dBu) = 0;
    virtual void onOutput2LimiterReleaseTimeChanged(int ms) = 0;
    virtual ~ILimiterDataListener() = default;
};
