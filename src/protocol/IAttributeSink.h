#pragma once

#include "protocol/Uid.h"

#include <cstdint>

// Takes the attribute frames of one unit's receiver by a direct call, before the
// receiver's gotAttributeData signal: the value bytes exist only during the call.
class IAttributeSink
{
public:
    virtual void onAttributeData(const Uid& uid, const uint8_t* data, int length) = 0;

protected:
    ~IAttributeSink() = default;
};
