/*
 * Declares the user interface's forwarding sender. It implements every ICmdSender operation by
 * calling the same operation on a target pointer set through setCmdSender, and drops the call
 * while that pointer is null.
 */
#pragma once

#include "protocol/ICmdSender.h"

// The user interface's sender: forwards every operation to the command sender of the
// unit shown in the mixer window. Does nothing until a target is set.
class UiCmdSenderProxy : public ICmdSender
{
public:
    // Starts with no target, so every call is a no-op until setCmdSender runs.
    UiCmdSenderProxy() = default;
    // Destroying the proxy leaves the target untouched.
    virtual ~UiCmdSenderProxy() = default;

    // The sender that every operation goes to from now on.
    void setCmdSender(ICmdSender* target) { m_target = target; }

    // The overrides mirror the interface one to one with the same parameters, so an operation
    // added to ICmdSender is forwarded only once it is declared here and given a body.
    void sendGetHardwareCfgCommand() override;
    void sendGetValidPresetsCommand() override;
    void sendGetPresetAttributesCommand(int presetIndex) override;
    void sendHeartBeatCommand() override;
    void sendGetAllPresetNameCommand() override;
    void sendSetPresetParaCommand(QByteArray bytes) override;
    void sendSetHardWareCommand(const DeviceHardwareConfig* config) override;
    void sendSetPresetInfoCommand(const void* data) override;
    void sendRestorePresetCommand(const DevicePresetAttributes* preset) override;
    void sendUpgradeRequestCmd(QByteArray request) override;
    void sendUpgradePackageCmd(QByteArray packet) override;
    void sendSetAttribute(Uid uid, const uint8_t* data, int length) override;
    void sendGetAttribute(Uid uid) override;
    void sendSynDeviceInit() override;
    void sendSetDeviceUserModePassword(const uint8_t* data, int length) override;
    void sendSetDeviceAdminModePassword(const uint8_t* data, int length) override;
    void sendSetDeviceDeveloperModePassword(const uint8_t* data, int length) override;
    void sendConfirmDeviceUserModePassword(const uint8_t* data, int length) override;
    void sendConfirmDeviceAdminModePassword(const uint8_t* data, int length) override;
    void sendConfirmDeviceDeveloperModePassword(const uint8_t* data, int length) override;
    void sendClearAllUserPresetsCommand() override;
    void sendClearAllFactoryPresetsCommand() override;
    void sendRecallPresetCommand(int presetIndex) override;
    void sendClickCommand(bool flag) override;
    void sendGetUserPassword() override;
    void sendGetIsPowerOff() override;
    void sendGetOperatingMode() override;
    void sendGetParaCmdByKey(const QString& key) override;
    void sendGetLockStatus() override;
    void sendGetCurrentUserMode() override;
    void sendGetAdminAccessRights() override;
    void sendGetUserAccessRights() override;
    void sendGetLockAccessRights() override;
    void sendGetDeviceName() override;

private:
    // Not owned: the proxy never deletes it. The target must outlive the proxy, or be replaced
    // through setCmdSender(nullptr) before it is destroyed.
    ICmdSender* m_target = nullptr;
};
