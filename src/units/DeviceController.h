#pragma once

#include <QObject>

class DeviceDataController;
class IncomingCmdHandler;
class NetworkController;
class SubjectStore;
struct DeviceInfo;
struct DeviceStatus;

// Builds and owns the machinery of one unit: its link, its store, its data controller
// and its incoming-command handler, in that order. The handler is connected to the
// link before this controller, so it reacts to a link event first.
class DeviceController : public QObject
{
    Q_OBJECT
public:
    // The records belong to the unit's Device and outlive this controller.
    DeviceController(DeviceInfo* info, DeviceStatus* status);
    ~DeviceController() override;

    NetworkController* networkController() const { return m_networkController; }
    SubjectStore* subjectStore() const { return m_subjectStore; }
    DeviceDataController* dataController() const { return m_deviceDataController; }
    IncomingCmdHandler* incomingCmdHandler() const { return m_incomingCmdHandler; }

signals:
    void deviceConnected(DeviceController* deviceController);
    void deviceDisconnected(DeviceController* deviceController);

public slots:
    void onDeviceConnected();
    void onDeviceDisconnected();

private:
    DeviceInfo* m_deviceInfo = nullptr;
    DeviceStatus* m_deviceStatus = nullptr;
    NetworkController* m_networkController = nullptr;
    IncomingCmdHandler* m_incomingCmdHandler = nullptr;
    SubjectStore* m_subjectStore = nullptr;
    DeviceDataController* m_deviceDataController = nullptr;
};
