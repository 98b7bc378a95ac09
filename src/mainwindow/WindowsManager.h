#pragma once

#include "mainwindow/widgets/IWindowsManager.h"

class EqWindow;
class GlobalWindow;
class MixerWindow;

// Owns the main window and the EQ window, takes the single mixer window, and moves
// between them: each move shows the target first and then hides the window that was
// visible. The windows live until the program ends.
class WindowsManager : public IWindowsManager
{
public:
    // Builds the main window, takes the mixer window, builds the EQ window, then
    // shows the main window.
    WindowsManager();
    WindowsManager(const WindowsManager&) = delete;
    WindowsManager& operator=(const WindowsManager&) = delete;

    void showMixerWindow(Device* device) override;
    void showGlobalWindow() override;
    void showEqWindow(EqPlotter* plotter) override;
    void closeEqWindow() override;

    GlobalWindow* globalWindow() const { return m_globalWindow; }
    MixerWindow* mixerWindow() const { return m_mixerWindow; }
    EqWindow* eqWindow() const { return m_eqWindow; }

private:
    GlobalWindow* m_globalWindow = nullptr;
    MixerWindow* m_mixerWindow = nullptr;
    EqWindow* m_eqWindow = nullptr;
};
