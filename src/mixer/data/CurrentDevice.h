#pragma once

class Device;
class IUiDataController;

// Makes the unit the one shown: the previous unit stops reporting to the user
// interface, the user interface's data controller targets the new unit, and the new
// unit reports everything to it. A null unit only detaches the previous one.
void setCurrentDevice(Device* device, IUiDataController* uiDataController);
