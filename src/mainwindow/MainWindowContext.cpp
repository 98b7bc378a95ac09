/*
 * Keeps both manager pointers in file-scope variables that the setters overwrite and the getters
 * return, null until set.
 */
#include "mainwindow/MainWindowContext.h"

namespace {
GroupManager* g_groupManager = nullptr;
IWindowsManager* g_windowsManager = nullptr;
} // namespace

GroupManager* MainWindowContext::groupManager()
{
    return g_groupManager;
}

IWindowsManager* MainWindowContext::windowsManager()
{
    return g_windowsManager;
}

void MainWindowContext::setGroupManager(GroupManager* groupManager)
{
    g_groupManager = groupManager;
}

void MainWindowContext::setWindowsManager(IWindowsManager* windowsManager)
{
    g_windowsManager = windowsManager;
}
