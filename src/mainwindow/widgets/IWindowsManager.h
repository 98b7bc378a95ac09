#pragma once

class Device;
class EqPlotter;

// Switches between the three top-level windows: main, mixer and EQ window. After
// each operation exactly one of them is visible.
class IWindowsManager
{
public:
    // Main window -> mixer window, showing the unit.
    virtual void showMixerWindow(Device* device) = 0;
    // Mixer window -> main window.
    virtual void showGlobalWindow() = 0;
    // Mixer window -> EQ window, which takes the plot.
    virtual void showEqWindow(EqPlotter* plotter) = 0;
    // EQ window -> mixer window.
    virtual void closeEqWindow() = 0;

protected:
    ~IWindowsManager() = default;
};
