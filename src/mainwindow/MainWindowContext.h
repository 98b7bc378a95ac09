#pragma once

class GroupManager;
class IWindowsManager;

// What the main window reaches of the application context. The context hands both
// over when it makes them (the group manager at its construction, the window manager
// at start); until then they are null.
class MainWindowContext
{
public:
    static GroupManager* groupManager();
    static IWindowsManager* windowsManager();

    static void setGroupManager(GroupManager* groupManager);
    static void setWindowsManager(IWindowsManager* windowsManager);
};
