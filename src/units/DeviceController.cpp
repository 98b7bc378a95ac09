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
    // The store is built when the link first comes up, or when something reads it first.
    m_deviceDataController = std::make_unique<DeviceDataController>(
        [this]() {
            m_subjectStore = std::make_unique<SubjectStore>(m_deviceInfo->mac);
            return m_subjectStore.get();
        },
        m_networkController->cmdSender());
    m_deviceDataController->setDeviceRecords(info, status);
    if (info->isDemo)
        subjectStore();
    m_incomingCmdHandler = std::make_unique<IncomingCmdHandler>();
    m_incomingCmdHandler->init(m_networkController->cmdReceiver(), m_deviceDataController.get());
    // The handler hears of the link first, then this controller's listeners.
    IncomingCmdHandler* handler = m_incomingCmdHandler.get();
    DeviceDataController* data = m_deviceDataController.get();
    NetworkController* link = m_networkController.get();
    connect(link, &NetworkController::deviceConnected, this, [handler, data] {
        data->subjectStore();
        handler->onDeviceConnected();
    });
    connect(link, &NetworkController::deviceDisconnected, this,
            [handler] { handler->onDeviceDisconnected(); });
    connect(link, &NetworkController::deviceConnected, this, &DeviceController::onDeviceConnected);
    connect(link, &NetworkController::deviceDisconnected, this, &DeviceController::onDeviceDisconnected);
}

// Units live until the program ends; tests and benchmarks release theirs. The members
// go in the order their declarations give.
DeviceController::~DeviceController() = default;

SubjectStore* DeviceController::subjectStore() const
{
    return m_deviceDataController->subjectStore();
}

bool DeviceController::hasSubjectStore() const
{
    return m_subjectStore != nullptr;
}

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
