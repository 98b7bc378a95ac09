#pragma once

#include "store/DeviceInfo.h"
#include "store/DeviceStatus.h"
#include "store/IDeviceDataListener.h"
#include "store/IOutputMuteDataListener.h"

#include <QObject>
#include <QString>
#include <cstdint>

class CmdReceiver;
class DeviceController;
class DeviceDataController;
class ICmdSender;
class NetworkController;
class SubjectStore;

// One unit as the rest of the program sees it: its identity, its displayed status and
// the controller that owns its link, store and data path. Tells the main window of
// status, name and meter changes.
//
// On each connection it asks the unit for its ten status values (after the data path
// has asked for the whole state and the preset names) and marks itself online; on each
// disconnection it marks itself offline and keeps every other status field.
class Device : public QObject, public IOutputMuteDataListener, public IDeviceDataListener
{
    Q_OBJECT
public:
    explicit Device(const DeviceInfo& info, QObject* parent = nullptr);
    ~Device() override;

    // Read and written directly by the windows.
    DeviceInfo& info() { return m_info; }
    const DeviceInfo& info() const { return m_info; }
    DeviceStatus& status() { return m_status; }
    const DeviceStatus& status() const { return m_status; }

    DeviceController* deviceController() const { return m_deviceController; }
    DeviceDataController* dataController() const;
    // Built when the link first comes up, or here on first use.
    SubjectStore* subjectStore() const;
    // Sends to this unit only.
    ICmdSender* cmdSender() const;
    CmdReceiver* cmdReceiver() const;
    // The unit's link, for tests that shorten its timings.
    NetworkController* networkController() const;

    // Store the value in this unit's store and send it to this unit only, after the
    // unit's preset access check.
    void setIntValue(const QString& key, int32_t value);
    void setUIntValue(const QString& key, uint32_t value);
    void setStringValue(const QString& key, const QString& value);

    // Renames the unit here and emits deviceNameChanged; sends nothing.
    void setName(const QString& name);

    // What the tiles and group headers do to a unit. Each changes the status here
    // first, so that the windows show it at once, then sends the values to the unit
    // (after its preset access check).
    // Both outputs muted or unmuted: "Output1Mute", then "Output2Mute".
    void setOutputsMuted(bool muted);
    // Powered off (meters to rest) or on: the status and the meters are announced,
    // then "IsPowerOff" is sent.
    void setPoweredOff(bool powerOff);
    // The new name here, then "DeviceName" to the unit.
    void rename(const QString& name);
    // Connects the link to the unit's current address and port, unless it is already
    // busy; a busy link keeps the address and port it was connected with.
    void connectIfUnconnected();

    void onOutput1MuteChanged(bool muted) override;
    void onOutput2MuteChanged(bool muted) override;
    void onStatusChanged() override;
    void onNameChanged() override;
    void onLevelsReceived(const DeviceGainLevels* levels) override;

signals:
    void deviceStatusChanged(Device* device);
    void deviceGainLevelsChanged(Device* device);
    void deviceNameChanged(Device* device);

public slots:
    void onDeviceConnected();
    void onDeviceDisconnected();

private:
    DeviceInfo m_info;
    DeviceStatus m_status;
    DeviceController* m_deviceController = nullptr;
};
