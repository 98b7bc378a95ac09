#include "mixer/MixerGlobals.h"

Device* currentDevice = nullptr;
bool isLoadingPreset = false;
ILinkController* linkController = nullptr;
IOutputMuteController* outputMuteController = nullptr;
