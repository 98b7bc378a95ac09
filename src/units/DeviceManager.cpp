/*
 * Keeps the list of units and turns announcements from the UDP receiver into units. Each
 * announcement goes through onFoundUdpDevice: known MACs are found by findDevice, which checks the
 * hash hint before walking the list, and their record is overwritten. Unknown MACs must first pass
 * admitsNewUnit, a token bucket kept in thousandths of a unit against m_admissionClock, before
 * addDevice builds the unit and wires its signals. Either way the unit is then connected if its
 * link is idle.
 */
#include "units/DeviceManager.h"

#include "units/Device.h"
#include "units/Logging.h"

#include <QDebug>

DeviceManager* DeviceManager::instance()
{
    // Built on the heap on first call and never deleted.
    static DeviceManager* manager = new DeviceManager;
    return manager;
}

DeviceManager::DeviceManager(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<Device*>("Device*");
    m_admissionClock.start();
    // Announcements are handled as the receiver reads them, so that admitting a whole
    // installation counts against the receiver's time for a turn; each record is released
    // once it has been handled.
    connect(&m_udpReceiver, &UDPReceiver::foundDevice, this, [this](DeviceInfo* info) {
        onFoundUdpDevice(info);
        // onFoundUdpDevice keeps no pointer to the record, since the unit copies it.
        delete info;
    });
}

DeviceManager::~DeviceManager()
{
    // Only managers other than the singleton get here; their units go with them.
    qDeleteAll(m_devices);
}

void DeviceManager::start()
{
    m_udpReceiver.start();
}

QList<Device*> DeviceManager::realDevices() const
{
    QList<Device*> out;
    for (Device* device : m_devices) {
        if (!device->info().isDemo)
            out.append(device);
    }
    return out;
}

QList<DeviceInfo> DeviceManager::realDeviceInfos() const
{
    QList<DeviceInfo> out;
    for (Device* device : m_devices) {
        if (!device->info().isDemo)
            out.append(device->info());
    }
    return out;
}

Device* DeviceManager::findDevice(const QString& mac) const
{
    // The hint is trusted only if the unit still has that MAC, since the windows can rewrite
    // info(); a stale entry falls through to the walk.
    if (Device* hinted = m_deviceByMac.value(mac); hinted && hinted->info().mac == mac)
        return hinted;
    for (Device* device : m_devices) {
        if (device->info().mac == mac) {
            // The hash is mutable so that this const lookup can refresh the hint it missed.
            m_deviceByMac.insert(mac, device);
            return device;
        }
    }
    return nullptr;
}

Device* DeviceManager::addDevice(const DeviceInfo& info)
{
    // A duplicate MAC returns the existing unit untouched and emits nothing.
    if (Device* known = findDevice(info.mac))
        return known;
    auto* device = new Device(info);
    m_devices.append(device);
    m_deviceByMac.insert(info.mac, device);
    connect(device, &Device::deviceStatusChanged, this, &DeviceManager::deviceStatusChanged);
    connect(device, &Device::deviceGainLevelsChanged, this, &DeviceManager::deviceGainLevelsChanged);
    connect(device, &Device::deviceNameChanged, this, &DeviceManager::deviceNameChanged);
    emit deviceAdded(device);
    return device;
}

void DeviceManager::setUnitLimits(int maxUnits, int newUnitsPerSecond, int newUnitBurst)
{
    m_maxUnits = maxUnits;
    m_newUnitsPerSecond = newUnitsPerSecond;
    m_newUnitBurst = newUnitBurst;
    // The bucket starts full: a burst of 4 gives 4000 thousandths, four units at once.
    m_admissionMilliUnits = qint64(newUnitBurst) * 1000;
    m_admissionRefilledMs = m_admissionClock.elapsed();
}

void DeviceManager::setUnitLimits(int maxUnits, int newUnitsPerSecond)
{
    setUnitLimits(maxUnits, newUnitsPerSecond, newUnitsPerSecond);
}

bool DeviceManager::admitsNewUnit(const DeviceInfo& info)
{
    // The bucket fills at the rate (units a second are thousandths of a unit a
    // millisecond) up to the burst.
    const qint64 now = m_admissionClock.elapsed();
    // At 32 units a second, 250 ms since the last refill adds 250 × 32 = 8000 thousandths (eight
    // units), capped at the burst. The refill time moves on each call, refused or not.
    m_admissionMilliUnits = qMin(qint64(m_newUnitBurst) * 1000,
                                 m_admissionMilliUnits + (now - m_admissionRefilledMs) * m_newUnitsPerSecond);
    m_admissionRefilledMs = now;

    QString refusal;
    // The full list is checked first, so its message wins; demo units count towards the total.
    if (m_devices.size() >= m_maxUnits)
        refusal = QStringLiteral("the unit list is full (%1 units)").arg(m_devices.size());
    else if (m_admissionMilliUnits < 1000)
        refusal = QStringLiteral("more than %1 new units this second").arg(m_newUnitsPerSecond);
    if (refusal.isEmpty()) {
        // Each admitted unit spends one whole token, 1000 thousandths.
        m_admissionMilliUnits -= 1000;
        return true;
    }
    // One line a second: a flood must not flood the log as well.
    if (!m_refusalLogClock.isValid() || m_refusalLogClock.elapsed() >= 1000) {
        qCDebug(lcUnits).noquote() << QStringLiteral(
                                          "DeviceManager::onFoundUdpDevice(): %1, new unit %2 %3 ignored")
                                          .arg(refusal, info.mac, info.ip);
        m_refusalLogClock.start();
    }
    return false;
}

void DeviceManager::onFoundUdpDevice(DeviceInfo* info)
{
    if (!info)
        return;
    // Dropped before lookup or admission, so it spends no token.
    if (info->mac.isEmpty()) {
        qCDebug(lcUnits).noquote() << QStringLiteral(
                                          "DeviceManager::onFoundUdpDevice(): announcement from %1 without "
                                          "a MAC address ignored")
                                          .arg(info->ip);
        return;
    }
    Device* device = findDevice(info->mac);
    if (device) {
        qCDebug(lcUnits) << "DeviceManager::onFoundUdpDevice()" << info->mac << info->name << info->ip;
        // The whole record is replaced by the announced one, then the windows are told.
        device->info() = *info;
        device->onStatusChanged();
    } else {
        // Only unknown units face the bounds; repeat announcements of known units never spend
        // tokens.
        if (!admitsNewUnit(*info))
            return;
        device = addDevice(*info);
    }
    // Both known and new units end here, so a unit whose link dropped is reconnected on its next
    // announcement.
    device->connectIfUnconnected();
}
