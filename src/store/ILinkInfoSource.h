#pragma once

#include <QList>
#include <QString>

class Device;
class IDeviceDataController;

// Which other units a value set for one unit also reaches. The group manager answers
// it from the enabled groups the unit shares with others.
class ILinkInfoSource
{
public:
    // The data controllers of the units linked with the unit for the key; with everyKey,
    // of every unit that shares an enabled group with it. Never the unit itself.
    virtual QList<IDeviceDataController*> linkedDataControllers(const Device* device, const QString& key,
                                                                bool everyKey) const = 0;

protected:
    ~ILinkInfoSource() = default;
};
