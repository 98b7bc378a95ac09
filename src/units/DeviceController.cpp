#include "units/DeviceController.h"

#include "protocol/CmdSender.h"
#include "store/DeviceDataController.h"
#include "store/DeviceInfo.h"
#include "store/IncomingCmdHandler.h"
#include "store/SubjectStore.h"
#include "units/Logging.h"
#include "units/NetworkController.h"

#include <QDebug>

DeviceController::DeviceController(DeviceInfo* info, DeviceStatus* status)
    : m_deviceInfo(info)
    , m_deviceStatus(status)
{
    m_networkController = std::make_unique<NetworkController>(info->ip, info->port);
    m_subjectStore = std::make_unique<SubjectStore>(info->mac);
    m_deviceDataController =
        std::make_unique<DeviceDataController>(m_subjectStore.get(), m_networkController->cmdSender());
    m_deviceDataController->setDeviceRecords(info, status);
    m_incomingCmdHandler = std::make_unique<IncomingCmdHandler>();
    m_incomingCmdHandler->init(m_networkController->cmdReceiver(), m_deviceDataController.get());
    // The handler hears of the link first, then this controller's listeners.
    IncomingCmdHandler* handler = m_incomingCmdHandler.get();
    NetworkController* link = m_networkController.get();
    connect(link, &NetworkController::deviceConnected, this, [handler] { handler->onDeviceConnected(); });
    connect(link, &NetworkController::deviceDisconnected, this,
            [handler] { handler->onDeviceDisconnected(); });
    connect(link, &NetworkController::deviceConnected, this, &DeviceController::onDeviceConnected);
    connect(link, &NetworkController::deviceDisconnected, this, &DeviceController::onDeviceDisconnected);
}

// Units live until the program ends; tests and benchmarks release theirs. The members
// go in the order their declarations give.
DeviceController::~DeviceController() = default;

void DeviceController::onDeviceConnected()
{
    qCDebug(lcUnits) << "DeviceController::onDeviceConnected()" << m_deviceInfo->name << m_deviceInfo->ip;
    emit deviceConnected(this);
}

void DeviceController::onDeviceDisconnected()
{
    qCDebug(lcUnits) << "DeviceController::onDeviceDisconnected()" << m_deviceInfo->name << m_deviceInfo->ip;
    emit deviceDisconnected(this);
}
