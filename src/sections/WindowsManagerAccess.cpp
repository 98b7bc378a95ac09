/*
 * Holds one process-wide manager pointer, which the setter replaces and which may be null.
 */
#include "sections/WindowsManagerAccess.h"

namespace {

IWindowsManager* g_windowsManager = nullptr;

} // namespace

void setEqWindowsManager(IWindowsManager* windowsManager)
{
    g_windowsManager = windowsManager;
}

IWindowsManager* eqWindowsManager()
{
    return g_windowsManager;
}
