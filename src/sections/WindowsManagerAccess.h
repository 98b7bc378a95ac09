#pragma once

class IWindowsManager;

// The window manager the EQ pages and the EQ window switch windows through. Set by the
// window manager when it is built; null before (the switches then only log).
void setEqWindowsManager(IWindowsManager* windowsManager);
IWindowsManager* eqWindowsManager();
