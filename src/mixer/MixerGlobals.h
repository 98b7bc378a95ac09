#pragma once

// Globals that tie the mixer window to the data path. All are read and written on
// the GUI thread only.

class Device;
class ILinkController;
class IOutputMuteController;
class IUiDataController;

// The unit shown in the mixer window; null until the window first shows a unit.
// Written only by setCurrentDevice.
extern Device* currentDevice;
// True while the mixer window applies a preset file: every key goes to every linked
// unit. Each unit still applies its own preset access check.
extern bool isLoadingPreset;
// The mixer window's link and mute controllers; null until it builds its controllers.
extern ILinkController* linkController;
extern IOutputMuteController* outputMuteController;

// Makes the unit the one shown: the previous unit stops reporting to the user
// interface, the user interface's data controller targets the new unit, and the new
// unit reports everything to it. A null unit only detaches the previous one.
void setCurrentDevice(Device* device, IUiDataController* uiDataController);
