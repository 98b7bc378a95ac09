#pragma once

#include <QString>

// The mixer window's data controller: hears every changed value of the unit it shows.
class IMixerDataController
{
public:
    // Offers the value to the window's handlers in turn; true when one took the key.
    // valueType is the value's SubjectValueType.
    virtual bool handleValueChanged(const QString& key, int valueType, const void* data, int len) = 0;

protected:
    ~IMixerDataController() = default;
};
