#pragma once

// Globals that tie the mixer window to the data path. All are read and written on
// the GUI thread only.

class Device;
class ILinkController;
class IOutputMuteController;

// The unit shown in the mixer window; null until the window first shows a unit.
// Written only by setCurrentDevice.
extern Device* currentDevice;
// True while the mixer window applies a preset file: every key goes to every linked
// unit. Each unit still applies its own preset access check.
extern bool isLoadingPreset;
// The mixer window's link and mute controllers; null until it builds its controllers.
extern ILinkController* linkController;
extern IOutputMuteController* outputMuteController;

// The mixer window's link and output-mute flags of the unit it shows. False, with a
// debug line, while the mixer window has not installed its controllers.
bool isInputLinked();
bool isOutputLinked();
bool isOutput1Muted();
bool isOutput2Muted();
