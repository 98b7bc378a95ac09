#pragma once

#include <QString>

class ICmdSender;
class SubjectStore;

// One unit's data controller as the rest of the data path sees it.
class IDeviceDataController
{
public:
    // The unit's command sender, owned by its link.
    virtual ICmdSender* cmdSender() = 0;
    // Sets a value on this unit: access check, unit store, set frame.
    virtual void setValue(const QString& key, const void* data, int len) = 0;
    // The unit's store.
    virtual SubjectStore* subjectStore() = 0;

protected:
    ~IDeviceDataController() = default;
};
