#pragma once

class Device;
class QWidget;

// The firmware update of one unit, as the unit tiles, the mixer window's unit selector
// and its "Firmware Update" menu action start it.
//
// For an online unit: asks with the unit's and the file's versions; when confirmed and
// the unit's rights allow firmware upgrades, loads the firmware file and starts the
// single-unit upgrader on the unit (unless it is busy sending to a unit). Returns true
// when the user confirmed and holds the right (also when no file could be loaded);
// false for an offline unit, a declined confirmation or a missing right (after the
// "Warning" box). The confirmation dialog gets the parent.
bool onUpgradeFirmwareAction(Device* device, QWidget* parent = nullptr);

// Forwards to onUpgradeFirmwareAction.
bool upgradeUnitFirmware(Device* device, QWidget* parent = nullptr);
