/*
 * Builds the built-in all-units group over the device manager's full list. Its constructor names
 * it, enables it, sets carbon copy, hides demo units, and registers two demo devices with the
 * manager.
 */
#include "groups/model/AllUnitsGroup.h"

#include "store/UnitModel.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

namespace {

// The demo unit's name also serves as its MAC and IP. The device type is the model's numeric
// value, and the unit is flagged as a demo.
void addDemoUnit(const QString& name, UnitModel model)
{
    DeviceInfo info;
    info.mac = name;
    info.name = name;
    info.ip = name;
    info.port = DeviceInfo::DefaultPort;
    info.deviceType = quint16(model);
    info.mode = true;
    info.isDemo = true;
    Device* device = DeviceManager::instance()->addDevice(info);
    // The demo unit is marked online directly, so the shown code never contacts it.
    device->status().online = true;
}

} // namespace

AllUnitsGroup::AllUnitsGroup()
{
    data().name = QStringLiteral("All Units");
    data().enabled = true;
    data().carbonCopy = true;
    // Demo display is switched off before the demo units are added.
    setShowDemo(false);
    addDemoUnit(QStringLiteral("DemoOne"), UnitModel::ZorOne);
    addDemoUnit(QStringLiteral("DemoTwo"), UnitModel::ZorTwo);
}

QList<Device*> AllUnitsGroup::devices() const
{
    // Returns the manager's whole list, demo units included.
    return DeviceManager::instance()->devices();
}

QString AllUnitsGroup::caption() const
{
    return QStringLiteral("ALL UNITS");
}
