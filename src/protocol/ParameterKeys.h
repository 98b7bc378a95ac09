/*
 * Holds the key texts that several parts of the protocol code share, such as the operating mode
 * key that the DSP key table uses.
 */
#pragma once

// The parameter keys that more than one place of the program names. The catalogue of
// every key stays data (ParameterCatalogue); a key used in one place only stays a literal there.
namespace ParameterKey {

// Each inline constexpr array has one shared definition across translation units. A key is looked
// up by its exact text, so spelling, case and spaces are part of it and cannot be changed here
// alone.
inline constexpr char kIsPowerOff[] = "IsPowerOff";
inline constexpr char kCurrentModeTypeSubject[] = "CurrentModeTypeSubject";
inline constexpr char kAdminAccessRights[] = "AdminAccessRights";
inline constexpr char kUserAccessRights[] = "UserAccessRights";
inline constexpr char kLockedAcessRights[] = "LockedAcessRights";
inline constexpr char kLockUnit[] = "LockUnit";
inline constexpr char kDeviceName[] = "DeviceName";
inline constexpr char kOperatingMode[] = "OperatingMode";
inline constexpr char kOutput1Mute[] = "Output1Mute";
inline constexpr char kOutput2Mute[] = "Output2Mute";
inline constexpr char kCurrentPresetIndex[] = "CurrentPresetIndex";
inline constexpr char kCurrentPresetName[] = "CurrentPresetName";
inline constexpr char kPresetAdminAccessRights[] = "PresetAdminAccessRights";
inline constexpr char kPresetLockedAcessRights[] = "PresetLockedAcessRights";
inline constexpr char kPresetUserAccessRights[] = "PresetUserAccessRights";
// Keys ending in "Password", such as these, are the ones the lookup treats as secret and keeps out
// of the log.
inline constexpr char kPresetAdminPassword[] = "PresetAdminPassword";
inline constexpr char kPresetDeveloperPassword[] = "PresetDeveloperPassword";
inline constexpr char kUserModePassword[] = "UserModePassword";
inline constexpr char kAdminModePassword[] = "AdminModePassword";
inline constexpr char kDeveloperModePassword[] = "DeveloperModePassword";
inline constexpr char kSetDeviceUserModePassword[] = "SetDeviceUserModePassword";
inline constexpr char kSetDeviceAdminModePassword[] = "SetDeviceAdminModePassword";
inline constexpr char kSetDeviceDeveloperModePassword[] = "SetDeviceDeveloperModePassword";
inline constexpr char kSynDeviceInit[] = "SynDeviceInit";
inline constexpr char kSyncDeviceModes[] = "SyncDeviceModes";
inline constexpr char kFirmwareVersion[] = "FirmwareVersion";
// The space inside these network keys is part of the key text.
inline constexpr char kNetworkIsManually[] = "NetworkConfigure IsManually";
inline constexpr char kNetworkIpAddress[] = "NetworkConfigure IPAddress";
inline constexpr char kNetworkSubnetMask[] = "NetworkConfigure SubnetMask";
inline constexpr char kNetworkIsSendToDevice[] = "NetworkConfigure IsSendToDevice";

} // namespace ParameterKey
