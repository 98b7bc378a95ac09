#pragma once

#include "protocol/ICmdSender.h"

class IDataSender;
class IUidLookup;

// Builds the frames of one unit and hands them to the unit's link. Keeps no state
// besides the link: every operation writes its frame at once.
//
// A control frame goes to the link in one piece; an attribute frame in three (header,
// Uid bytes, then value, checksum and end flag). The bytes of password values are never
// written to the log.
class CmdSender : public ICmdSender
{
public:
    // The lookup turns parameter keys into addresses; it must outlive the sender.
    CmdSender(IDataSender* link, const IUidLookup* lookup);
    virtual ~CmdSender() = default;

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

    // One control frame (type 3) with the code, as 8 bits, in its head and the payload
    // bytes after it; handed to the link in one piece.
    void sendCtrlCmd(uint8_t code, const char* payload, int length);
    // One attribute frame of the given type for the Uid, in three pieces. The value
    // bytes are sent with type 1 (set) only.
    void sendPacket(uint16_t frameType, const uint8_t* data, int length, Uid uid);

private:
    void sendPacket(uint16_t frameType, const uint8_t* data, int length, Uid uid, bool secret);
    void sendFrameHeader(uint16_t frameType, int length);
    void sendUidBytes(const Uid& uid);
    void sendPasswordByKey(const char* key, const uint8_t* data, int length);
    void sendGetByKey(const char* key);

    Uid uidForKey(const QString& key) const;

    IDataSender* m_link = nullptr;
    const IUidLookup* m_lookup = nullptr;
};
