/*
 * Wraps one unit around the DeviceController it builds and deletes, reaching the data controller,
 * store, sender, receiver and link through it. The tile actions change m_status first and emit
 * deviceStatusChanged before sending the values through the data controller. Link events come back
 * from the controller to onDeviceConnected and onDeviceDisconnected, which set the online flag.
 * The listener overrides copy incoming values into m_status and re-emit them as this unit's
 * signals.
 */
#include "units/Device.h"

#include "protocol/ICmdSender.h"
#include "protocol/ParameterKeys.h"
#include "store/DeviceDataController.h"
#include "units/DeviceController.h"
#include "units/Logging.h"
#include "units/NetworkController.h"

#include <QDebug>

Device::Device(const DeviceInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
    // For queued connections and signal spies on the unit signals.
    static const int registered = qRegisterMetaType<Device*>("Device*");
    // The static local runs the registration only for the first Device built in the process;
    // Q_UNUSED keeps the otherwise unread value from warning.
    Q_UNUSED(registered)
    m_deviceController = new DeviceController(&m_info, &m_status);
    m_deviceController->dataController()->setDevice(this);
    connect(m_deviceController, &DeviceController::deviceConnected, this, &Device::onDeviceConnected);
    connect(m_deviceController, &DeviceController::deviceDisconnected, this, &Device::onDeviceDisconnected);
}

// Units live until the program ends; tests and benchmarks release theirs.
Device::~Device()
{
    // The controller has no QObject parent, so it is deleted here, and with it the link, handler,
    // data controller and store it owns.
    delete m_deviceController;
}

DeviceDataController* Device::dataController() const
{
    return m_deviceController->dataController();
}

SubjectStore* Device::subjectStore() const
{
    return m_deviceController->subjectStore();
}

ICmdSender* Device::cmdSender() const
{
    // Taken from the data controller, which was built with the link's sender, so sends go through
    // the same path as the stored values.
    return dataController()->cmdSender();
}

CmdReceiver* Device::cmdReceiver() const
{
    return m_deviceController->networkController()->cmdReceiver();
}

NetworkController* Device::networkController() const
{
    return m_deviceController->networkController();
}

void Device::setIntValue(const QString& key, int32_t value)
{
    dataController()->setIntValue(key, value);
}

void Device::setUIntValue(const QString& key, uint32_t value)
{
    dataController()->setUIntValue(key, value);
}

void Device::setStringValue(const QString& key, const QString& value)
{
    dataController()->setStringValue(key, value);
}

void Device::setName(const QString& name)
{
    m_info.name = name;
    // Emits deviceNameChanged only; rename adds the status signal and the send.
    onNameChanged();
}

void Device::setOutputsMuted(bool muted)
{
    m_status.output1Mute = muted;
    m_status.output2Mute = muted;
    // One status signal covers both outputs; the two sends follow it, as 1 or 0.
    onStatusChanged();
    setUIntValue(QLatin1String(ParameterKey::kOutput1Mute), muted ? 1u : 0u);
    setUIntValue(QLatin1String(ParameterKey::kOutput2Mute), muted ? 1u : 0u);
}

void Device::setPoweredOff(bool powerOff)
{
    m_status.isPowerOff = powerOff;
    if (powerOff) {
        // Meters go to rest only on power-off; powering on keeps the last levels until the unit
        // reports new ones.
        for (float& level : m_status.levels.levels)
            level = DeviceGainLevels::RestLevel;
    }
    onStatusChanged();
    // The levels are copied onto themselves, so this call only emits deviceGainLevelsChanged.
    onLevelsReceived(&m_status.levels);
    setUIntValue(QLatin1String(ParameterKey::kIsPowerOff), powerOff ? 1u : 0u);
}

void Device::rename(const QString& name)
{
    setName(name);
    onStatusChanged();
    setStringValue(QLatin1String(ParameterKey::kDeviceName), m_info.name);
}

void Device::connectIfUnconnected()
{
    NetworkController* link = networkController();
    // A connecting or connected link is left alone.
    if (!link->isUnconnected())
        return;
    // The address comes from m_info now, which an announcement may just have overwritten.
    link->setIpAddress(m_info.ip);
    link->setPort(m_info.port);
    link->connectClient();
}

void Device::onOutput1MuteChanged(bool muted)
{
    m_status.output1Mute = muted;
    emit deviceStatusChanged(this);
}

void Device::onOutput2MuteChanged(bool muted)
{
    m_status.output2Mute = muted;
    emit deviceStatusChanged(this);
}

void Device::onStatusChanged()
{
    emit deviceStatusChanged(this);
}

void Device::onNameChanged()
{
    emit deviceNameChanged(this);
}

void Device::onLevelsReceived(const DeviceGainLevels* levels)
{
    // A null report changes nothing and emits nothing.
    if (!levels)
        return;
    m_status.levels = *levels;
    emit deviceGainLevelsChanged(this);
}

void Device::onDeviceConnected()
{
    qCDebug(lcUnits) << "Device::onDeviceConnected()" << m_info.ip << m_info.mac;
    ICmdSender* sender = cmdSender();
    sender->sendGetIsPowerOff();
    sender->sendGetOperatingMode();
    sender->sendGetParaCmdByKey(QLatin1String(ParameterKey::kOutput1Mute));
    sender->sendGetParaCmdByKey(QLatin1String(ParameterKey::kOutput2Mute));
    sender->sendGetLockStatus();
    sender->sendGetCurrentUserMode();
    sender->sendGetUserAccessRights();
    sender->sendGetAdminAccessRights();
    sender->sendGetLockAccessRights();
    sender->sendGetDeviceName();
    // A send waits for its bytes; the link may have gone down meanwhile, and its
    // disconnection has then already been handled.
    if (networkController()->socketState() != QAbstractSocket::ConnectedState) {
        qCDebug(lcUnits) << "Device::onDeviceConnected() link lost while sending" << m_info.ip;
        return;
    }
    // Online is set only here, after every query has gone out on a live link.
    m_status.online = true;
    emit deviceStatusChanged(this);
}

void Device::onDeviceDisconnected()
{
    qCDebug(lcUnits) << "Device::onDeviceDisconnected()" << m_info.name << m_info.ip;
    // Only the online flag is cleared; the rest of the status keeps its last values.
    m_status.online = false;
    emit deviceStatusChanged(this);
}
