#pragma once

// Globals that tie the mixer window to the data path. All are read and written on
// the GUI thread only.

class Device;
class ILinkController;
class IOutputMuteController;

// The unit shown in the mixer window; null until the window first shows a unit.
extern Device* currentDevice;
// True while the mixer window applies a preset file: no access check, and every
// key goes to every linked unit.
extern bool isLoadingPreset;
// The mixer window's link and mute controllers; null until it builds its controllers.
extern ILinkController* linkController;
extern IOutputMuteController* outputMuteController;
