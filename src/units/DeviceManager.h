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
// MaxUnits units in all, and new ones at once up to NewUnitBurst, then at most
// MaxNewUnitsPerSecond a second (a token bucket: a whole installation comes online at
// once, a flood is slowed down; a unit announces itself every second, so one turned away
// now comes again). An announcement without a MAC text is ignored.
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
    static constexpr int NewUnitBurst = MaxUnits;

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

    // The bounds on units made from announcements (tests lower them); the burst starts
    // full. Without a burst, new units come at the rate alone.
    void setUnitLimits(int maxUnits, int newUnitsPerSecond, int newUnitBurst);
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
    int m_newUnitBurst = NewUnitBurst;
    // New units that may come now, in thousandths of a unit, as of m_admissionRefilledMs
    // on m_admissionClock.
    qint64 m_admissionMilliUnits = qint64(NewUnitBurst) * 1000;
    qint64 m_admissionRefilledMs = 0;
    QElapsedTimer m_admissionClock;
    // Since the last refusal line.
    QElapsedTimer m_refusalLogClock;
};
