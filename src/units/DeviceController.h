#pragma once

#include <QObject>

#include <memory>

class DeviceDataController;
class IncomingCmdHandler;
class NetworkController;
class SubjectStore;
struct DeviceInfo;
struct DeviceStatus;

// Builds and owns the machinery of one unit: its link, its data controller and its
// incoming-command handler, in that order, and its store. The handler is connected to
// the link before this controller, so it reacts to a link event first.
//
// A unit's store is built when its link first comes up, or earlier by the first reader
// (a demo unit's at once): a unit that is announced but never reached costs no store.
class DeviceController : public QObject
{
    Q_OBJECT
public:
    // The records belong to the unit's Device and outlive this controller.
    DeviceController(DeviceInfo* info, DeviceStatus* status);
    ~DeviceController() override;

    NetworkController* networkController() const { return m_networkController.get(); }
    // The unit's store, built on first use (GUI thread).
    SubjectStore* subjectStore() const;
    bool hasSubjectStore() const;
    DeviceDataController* dataController() const { return m_deviceDataController.get(); }
    IncomingCmdHandler* incomingCmdHandler() const { return m_incomingCmdHandler.get(); }

signals:
    void deviceConnected(DeviceController* deviceController);
    void deviceDisconnected(DeviceController* deviceController);

public slots:
    void onDeviceConnected();
    void onDeviceDisconnected();

private:
    DeviceInfo* m_deviceInfo = nullptr;
    DeviceStatus* m_deviceStatus = nullptr;
    // Destroyed from the bottom up: the link first, so that no link signal reaches the
    // others any more, then the handler, the data controller and the store.
    std::unique_ptr<SubjectStore> m_subjectStore;
    std::unique_ptr<DeviceDataController> m_deviceDataController;
    std::unique_ptr<IncomingCmdHandler> m_incomingCmdHandler;
    std::unique_ptr<NetworkController> m_networkController;
};
