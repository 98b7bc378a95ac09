#include "units/DeviceController.h"

#include "protocol/CmdSender.h"
#include "store/DeviceDataController.h"
#include "store/IncomingCmdHandler.h"
#include "store/SubjectStore.h"
#include "units/DeviceInfo.h"
#include "units/NetworkController.h"

#include <QDebug>

DeviceController::DeviceController(DeviceInfo* info, DeviceStatus* status)
    : m_deviceInfo(info)
    , m_deviceStatus(status)
{
    m_networkController = new NetworkController(info->ip, info->port);
    m_subjectStore = new SubjectStore(info->mac);
    m_deviceDataController = new DeviceDataController(m_subjectStore, m_networkController->cmdSender());
    m_deviceDataController->setDeviceRecords(info, status);
    m_incomingCmdHandler = new IncomingCmdHandler;
    m_incomingCmdHandler->init(m_networkController, m_deviceDataController);
    connect(m_networkController, &NetworkController::deviceConnected, this,
            &DeviceController::onDeviceConnected);
    connect(m_networkController, &NetworkController::deviceDisconnected, this,
            &DeviceController::onDeviceDisconnected);
}

// Units live until the program ends; tests and benchmarks release theirs.
DeviceController::~DeviceController()
{
    delete m_networkController; // first: no link signal reaches the others any more
    delete m_incomingCmdHandler;
    delete m_deviceDataController;
    delete m_subjectStore;
}

void DeviceController::onDeviceConnected()
{
    qDebug() << "DeviceController::onDeviceConnected()" << m_deviceInfo->name << m_deviceInfo->ip;
    emit deviceConnected(this);
}

void DeviceController::onDeviceDisconnected()
{
    qDebug() << "DeviceController::onDeviceDisconnected()" << m_deviceInfo->name << m_deviceInfo->ip;
    emit deviceDisconnected(this);
}
