/*
 * Holds a group's record and the member units resolved from it, and counts those units for the
 * group header. setData resolves the members once. Every count then goes through the virtual
 * devices() and isShown, so a subclass that returns other units is counted the same way, and demo
 * units drop out unless showDemo is set.
 */
#include "groups/model/Group.h"

#include "groups/model/Logging.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QDebug>

Group::~Group() = default;

QList<Device*> Group::devices() const
{
    return m_devices;
}

QString Group::caption() const
{
    return QStringLiteral("GROUP NAME");
}

void Group::setData(const GroupData& data)
{
    m_data = data;
    m_devices.clear();
    DeviceManager* manager = DeviceManager::instance();
    for (const DeviceInfo& member : m_data.deviceInfos) {
        // A member whose MAC the unit list does not know is skipped, so devices() can hold fewer
        // units than deviceInfos has members.
        if (Device* device = manager->findDevice(member.mac))
            m_devices.append(device);
        else
            qCDebug(lcGroups) << "Group::setData(): no unit for member" << member.mac << "of" << m_data.name;
    }
}

bool Group::isShown(const Device* device) const
{
    return m_showDemo || !device->info().isDemo;
}

template <typename Pred>
int Group::countShown(Pred pred) const
{
    int count = 0;
    // Goes through devices() rather than m_devices, so an override's units are the ones counted.
    const QList<Device*> units = devices();
    for (const Device* device : units) {
        if (isShown(device) && pred(device))
            ++count;
    }
    return count;
}

Group::Counts Group::counts() const
{
    Counts counts;
    const QList<Device*> units = devices();
    for (const Device* device : units) {
        if (!isShown(device))
            continue;
        const DeviceStatus& status = device->status();
        ++counts.shown;
        counts.online += status.online ? 1 : 0;
        counts.muted += status.isFullyMuted() ? 1 : 0;
        counts.poweredOff += status.isPowerOff ? 1 : 0;
    }
    return counts;
}

int Group::deviceCount() const
{
    return countShown([](const Device*) { return true; });
}

int Group::onlineCount() const
{
    return countShown([](const Device* d) { return d->status().online; });
}

int Group::offlineCount() const
{
    // Takes two walks over the units; for example 5 shown units of which 3 are online give 2.
    return deviceCount() - onlineCount();
}

int Group::mutedCount() const
{
    return countShown([](const Device* d) { return d->status().isFullyMuted(); });
}

int Group::poweredOffCount() const
{
    return countShown([](const Device* d) { return d->status().isPowerOff; });
}

bool Group::allMuted() const
{
    return mutedCount() == deviceCount();
}

bool Group::allPoweredOff() const
{
    return poweredOffCount() == deviceCount();
}
