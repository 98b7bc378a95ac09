/*
 * Forwards every ICmdSender operation, with its arguments unchanged, to the sender last given to
 * setCmdSender. Each method tests m_target first. Until a target is set, or after it is set to
 * nullptr, every call is dropped with no effect and nothing reported. The proxy builds no frames
 * and keeps no state besides that one pointer. Swapping the target therefore redirects every later
 * call at once.
 */
#include "protocol/UiCmdSenderProxy.h"

// Returns nothing whether the request was forwarded or dropped, so a caller cannot tell the two
// apart; the same holds for every method below.
void UiCmdSenderProxy::sendGetHardwareCfgCommand()
{
    if (m_target)
        m_target->sendGetHardwareCfgCommand();
}

void UiCmdSenderProxy::sendGetValidPresetsCommand()
{
    if (m_target)
        m_target->sendGetValidPresetsCommand();
}

// presetIndex is passed as given; the proxy does no range check of its own.
void UiCmdSenderProxy::sendGetPresetAttributesCommand(int presetIndex)
{
    if (m_target)
        m_target->sendGetPresetAttributesCommand(presetIndex);
}

void UiCmdSenderProxy::sendHeartBeatCommand()
{
    if (m_target)
        m_target->sendHeartBeatCommand();
}

void UiCmdSenderProxy::sendGetAllPresetNameCommand()
{
    if (m_target)
        m_target->sendGetAllPresetNameCommand();
}

// bytes arrives by value and goes on as is; the proxy neither inspects nor changes it.
void UiCmdSenderProxy::sendSetPresetParaCommand(QByteArray bytes)
{
    if (m_target)
        m_target->sendSetPresetParaCommand(bytes);
}

// The config pointer has no null check here, so a null config reaches the target as null.
void UiCmdSenderProxy::sendSetHardWareCommand(const DeviceHardwareConfig* config)
{
    if (m_target)
        m_target->sendSetHardWareCommand(config);
}

void UiCmdSenderProxy::sendSetPresetInfoCommand(const void* data)
{
    if (m_target)
        m_target->sendSetPresetInfoCommand(data);
}

// preset goes through as given, null included, just like config above.
void UiCmdSenderProxy::sendRestorePresetCommand(const DevicePresetAttributes* preset)
{
    if (m_target)
        m_target->sendRestorePresetCommand(preset);
}

void UiCmdSenderProxy::sendUpgradeRequestCmd(QByteArray request)
{
    if (m_target)
        m_target->sendUpgradeRequestCmd(request);
}

void UiCmdSenderProxy::sendUpgradePackageCmd(QByteArray packet)
{
    if (m_target)
        m_target->sendUpgradePackageCmd(packet);
}

// uid, data and length go through untouched. The proxy keeps no copy of data, so how long the
// buffer must live depends only on the target.
void UiCmdSenderProxy::sendSetAttribute(Uid uid, const uint8_t* data, int length)
{
    if (m_target)
        m_target->sendSetAttribute(uid, data, length);
}

void UiCmdSenderProxy::sendGetAttribute(Uid uid)
{
    if (m_target)
        m_target->sendGetAttribute(uid);
}

void UiCmdSenderProxy::sendSynDeviceInit()
{
    if (m_target)
        m_target->sendSynDeviceInit();
}

// The set and confirm password calls for the three modes all hand data and length straight on; the
// proxy copies nothing and does not compare length with the buffer.
void UiCmdSenderProxy::sendSetDeviceUserModePassword(const uint8_t* data, int length)
{
    if (m_target)
        m_target->sendSetDeviceUserModePassword(data, length);
}

void UiCmdSenderProxy::sendSetDeviceAdminModePassword(const uint8_t* data, int length)
{
    if (m_target)
        m_target->sendSetDeviceAdminModePassword(data, length);
}

void UiCmdSenderProxy::sendSetDeviceDeveloperModePassword(const uint8_t* data, int length)
{
    if (m_target)
        m_target->sendSetDeviceDeveloperModePassword(data, length);
}

void UiCmdSenderProxy::sendConfirmDeviceUserModePassword(const uint8_t* data, int length)
{
    if (m_target)
        m_target->sendConfirmDeviceUserModePassword(data, length);
}

void UiCmdSenderProxy::sendConfirmDeviceAdminModePassword(const uint8_t* data, int length)
{
    if (m_target)
        m_target->sendConfirmDeviceAdminModePassword(data, length);
}

void UiCmdSenderProxy::sendConfirmDeviceDeveloperModePassword(const uint8_t* data, int length)
{
    if (m_target)
        m_target->sendConfirmDeviceDeveloperModePassword(data, length);
}

void UiCmdSenderProxy::sendClearAllUserPresetsCommand()
{
    if (m_target)
        m_target->sendClearAllUserPresetsCommand();
}

void UiCmdSenderProxy::sendClearAllFactoryPresetsCommand()
{
    if (m_target)
        m_target->sendClearAllFactoryPresetsCommand();
}

// presetIndex is not checked here either.
void UiCmdSenderProxy::sendRecallPresetCommand(int presetIndex)
{
    if (m_target)
        m_target->sendRecallPresetCommand(presetIndex);
}

// flag is forwarded as it is, true or false.
void UiCmdSenderProxy::sendClickCommand(bool flag)
{
    if (m_target)
        m_target->sendClickCommand(flag);
}

void UiCmdSenderProxy::sendGetUserPassword()
{
    if (m_target)
        m_target->sendGetUserPassword();
}

void UiCmdSenderProxy::sendGetIsPowerOff()
{
    if (m_target)
        m_target->sendGetIsPowerOff();
}

void UiCmdSenderProxy::sendGetOperatingMode()
{
    if (m_target)
        m_target->sendGetOperatingMode();
}

// key is a const reference and is passed on without a copy made by the proxy.
void UiCmdSenderProxy::sendGetParaCmdByKey(const QString& key)
{
    if (m_target)
        m_target->sendGetParaCmdByKey(key);
}

void UiCmdSenderProxy::sendGetLockStatus()
{
    if (m_target)
        m_target->sendGetLockStatus();
}

void UiCmdSenderProxy::sendGetCurrentUserMode()
{
    if (m_target)
        m_target->sendGetCurrentUserMode();
}

void UiCmdSenderProxy::sendGetAdminAccessRights()
{
    if (m_target)
        m_target->sendGetAdminAccessRights();
}

void UiCmdSenderProxy::sendGetUserAccessRights()
{
    if (m_target)
        m_target->sendGetUserAccessRights();
}

void UiCmdSenderProxy::sendGetLockAccessRights()
{
    if (m_target)
        m_target->sendGetLockAccessRights();
}

void UiCmdSenderProxy::sendGetDeviceName()
{
    // Last forward; like the others it sends nothing when no target is set.
    if (m_target)
        m_target->sendGetDeviceName();
}
