#include "groups/model/AllUnitsGroup.h"

#include "units/Device.h"
#include "units/DeviceManager.h"

namespace {

void addDemoUnit(const QString& name, quint16 deviceType)
{
    DeviceInfo info;
    info.mac = name;
    info.name = name;
    info.ip = name;
    info.port = DeviceInfo::DefaultPort;
    info.deviceType = deviceType;
    info.mode = true;
    info.isDemo = true;
    Device* device = DeviceManager::instance()->addDevice(info);
    device->status().online = true;
}

} // namespace

AllUnitsGroup::AllUnitsGroup()
{
    data().name = QStringLiteral("All Units");
    data().enabled = true;
    data().carbonCopy = true;
    setShowDemo(false);
    addDemoUnit(QStringLiteral("DemoOne"), 1);
    addDemoUnit(QStringLiteral("DemoTwo"), 2);
}

QList<Device*> AllUnitsGroup::devices() const
{
    return DeviceManager::instance()->devices();
}

QString AllUnitsGroup::caption() const
{
    return QStringLiteral("ALL UNITS");
}
