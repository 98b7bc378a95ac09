/*
 * Builds the main and EQ windows, takes the mixer window and passes itself to setEqWindowsManager
 * before showing the main window. Each switch shows the target window before hiding the current
 * one, and showEqWindow hands the plot to the EQ window before it becomes visible.
 */
#include "mainwindow/WindowsManager.h"

#include "mainwindow/GlobalWindow.h"
#include "mixer/MixerWindow.h"
#include "sections/EqWindow.h"
#include "sections/WindowsManagerAccess.h"

WindowsManager::WindowsManager()
    : m_globalWindow(new GlobalWindow)
    , m_mixerWindow(MixerWindow::instance())
    , m_eqWindow(new EqWindow)
{
    setEqWindowsManager(this);
    m_globalWindow->show();
}

void WindowsManager::showMixerWindow(Device* device)
{
    m_mixerWindow->showDevice(device);
    m_mixerWindow->show();
    m_globalWindow->hide();
}

void WindowsManager::showGlobalWindow()
{
    m_globalWindow->show();
    m_mixerWindow->hide();
}

void WindowsManager::showEqWindow(EqPlotter* plotter)
{
    m_eqWindow->attachPlot(plotter);
    m_eqWindow->show();
    m_mixerWindow->hide();
}

void WindowsManager::closeEqWindow()
{
    m_mixerWindow->show();
    m_eqWindow->hide();
}
