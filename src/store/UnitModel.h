#pragma once

#include <QString>
#include <QtGlobal>

// The unit models, by the device type a unit announces (DeviceInfo::deviceType).
enum class UnitModel : quint16
{
    ZorOne = 1,
    ZorTwo = 2,
};

// "ZOR-ONE" or "ZOR-TWO"; an empty text for any other device type.
QString modelName(int deviceType);
