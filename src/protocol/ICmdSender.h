/*
 * Declares the commands one unit can be sent, as pure virtual calls. CmdSender implements them by
 * building frames and handing them to the unit's link.
 */
#pragma once

#include "protocol/Uid.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// These are only declared, because the interface takes them by pointer.
struct DeviceHardwareConfig;
struct DevicePresetAttributes;

// Everything the program sends to one unit: control commands and attribute
// get/set frames. The order of the operations is fixed.
class ICmdSender
{
public:
    virtual void sendGetHardwareCfgCommand() = 0;
    virtual void sendGetValidPresetsCommand() = 0;
    virtual void sendGetPresetAttributesCommand(int presetIndex) = 0;
    virtual void sendHeartBeatCommand() = 0;
    virtual void sendGetAllPresetNameCommand() = 0;
    virtual void sendSetPresetParaCommand(QByteArray bytes) = 0;
    virtual void sendSetHardWareCommand(const DeviceHardwareConfig* config) = 0;
    virtual void sendSetPresetInfoCommand(const void* data) = 0;
    virtual void sendRestorePresetCommand(const DevicePresetAttributes* preset) = 0;
    virtual void sendUpgradeRequestCmd(QByteArray request) = 0;
    virtual void sendUpgradePackageCmd(QByteArray packet) = 0;
    // length counts the bytes at data. CmdSender writes them after the Uid in a set-attribute
    // frame.
    virtual void sendSetAttribute(Uid uid, const uint8_t* data, int length) = 0;
    virtual void sendGetAttribute(Uid uid) = 0;
    virtual void sendSynDeviceInit() = 0;
    // The password calls take raw bytes and a count, and CmdSender keeps those bytes out of its
    // log.
    virtual void sendSetDeviceUserModePassword(const uint8_t* data, int length) = 0;
    virtual void sendSetDeviceAdminModePassword(const uint8_t* data, int length) = 0;
    virtual void sendSetDeviceDeveloperModePassword(const uint8_t* data, int length) = 0;
    virtual void sendConfirmDeviceUserModePassword(const uint8_t* data, int length) = 0;
    virtual void sendConfirmDeviceAdminModePassword(const uint8_t* data, int length) = 0;
    virtual void sendConfirmDeviceDeveloperModePassword(const uint8_t* data, int length) = 0;
    virtual void sendClearAllUserPresetsCommand() = 0;
    virtual void sendClearAllFactoryPresetsCommand() = 0;
    virtual void sendRecallPresetCommand(int presetIndex) = 0;
    virtual void sendClickCommand(bool flag) = 0;
    virtual void sendGetUserPassword() = 0;
    virtual void sendGetIsPowerOff() = 0;
    virtual void sendGetOperatingMode() = 0;
    // key is a parameter key text, which the sender's lookup turns into an address.
    virtual void sendGetParaCmdByKey(const QString& key) = 0;
    virtual void sendGetLockStatus() = 0;
    virtual void sendGetCurrentUserMode() = 0;
    virtual void sendGetAdminAccessRights() = 0;
    virtual void sendGetUserAccessRights() = 0;
    virtual void sendGetLockAccessRights() = 0;
    virtual void sendGetDeviceName() = 0;

protected:
    // The destructor is protected and non-virtual, so a sender cannot be deleted through this
    // interface; the owner deletes the concrete object.
    ~ICmdSender() = default;
};
