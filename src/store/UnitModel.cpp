#include "store/UnitModel.h"

// Maps a device type number to its model's display name, or an empty text for unknown types.
QString modelName(int deviceType)
{
    switch (deviceType) {
    case int(UnitModel::ZorOne):
        return QStringLiteral("ZOR-ONE");
    case int(UnitModel::ZorTwo):
        return QStringLiteral("ZOR-TWO");
    default:
        return QString();
    }
}
