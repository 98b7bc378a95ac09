#pragma once

#include "store/DeviceInfo.h"
#include "units/IDeviceManager.h"
#include "units/UDPReceiver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class Device;

// The process-wide list of units. Announced units become units (or update known ones,
// by MAC address) and are connected whenever their link is unconnected; the demo mode
// and the group file add units of their own. Units are never removed. The manager
// passes every unit's signals on as its own.
//
// Announcements are taken from anyone, so new units from them are bounded: at most
// MaxUnits units in all and at most MaxNewUnitsPerSecond new ones a second (a unit
// announces itself every second, so one turned away now comes again). An announcement
// without a MAC text is ignored.
//
// The program uses the singleton, which is never destroyed. Tests and benchmarks may
// build managers of their own; such a manager deletes its units when it goes.
class DeviceManager : public QObject, public IDeviceManager
{
    Q_OBJECT
public:
    static DeviceManager* instance();

    static constexpr int MaxUnits = 1024;
    static constexpr int MaxNewUnitsPerSecond = 32;

    explicit DeviceManager(QObject* parent = nullptr);
    ~DeviceManager() override;

    // Binds the discovery port. Once.
    void start();

    // All units, demo units included, in order of creation.
    QList<Device*> devices() const { return m_devices; }
    // The units that are not demo units, in list order.
    QList<Device*> realDevices() const;
    // Copies of their identities.
    QList<DeviceInfo> realDeviceInfos() const;
    // The unit with exactly this MAC text (case-sensitive), or null.
    Device* findDevice(const QString& mac) const;
    // The unit with the record's MAC address, unchanged, or a new unit made from the
    // record. Starts no connection.
    Device* addDevice(const DeviceInfo& info);

    // The bounds on units made from announcements (tests lower them).
    void setUnitLimits(int maxUnits, int newUnitsPerSecond);

signals:
    void deviceAdded(Device* device);
    void deviceStatusChanged(Device* device);
    void deviceGainLevelsChanged(Device* device);
    void deviceNameChanged(Device* device);

public slots:
    // One announcement: update or add the unit, then connect it if its link is
    // unconnected. The caller keeps the record.
    void onFoundUdpDevice(DeviceInfo* info);

private:
    bool admitsNewUnit(const DeviceInfo& info);

    QList<Device*> m_devices;
    // MAC to unit, so an announcement of a known unit needs no walk through the list.
    // A hint only: an entry is used when the unit still has that MAC.
    mutable QHash<QString, Device*> m_deviceByMac;
    UDPReceiver m_udpReceiver;
    int m_maxUnits = MaxUnits;
    int m_newUnitsPerSecond = MaxNewUnitsPerSecond;
    QElapsedTimer m_rateWindow;
    int m_newUnitsInWindow = 0;
    bool m_refusalLogged = false;
};
