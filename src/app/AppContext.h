#pragma once

// The typed setters (setSubjectInt, ...) and the link and mute queries stay reachable
// through this header.
#include "store/MixerGlobals.h"
#include "store/SubjectSetters.h"

class DeviceManager;
class GroupManager;
class ICmdSender;
class IUiDataController;
class IWindowsManager;
class SubjectStore;
class UiDataController;

// The shared objects of the program, reached by the windows through one context.
// Created on first use (after the application object exists) and never destroyed.
// The constructor makes, in this order: the unit list, the user-interface store, its
// data controller and the group manager; the window manager comes with start().
class AppContext
{
public:
    static AppContext* instance();

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Creates the window manager (which builds and shows the main window), keeps it,
    // then binds the discovery socket. Runs once; later calls only log.
    void start();

    // The mirror of the unit shown in the mixer window.
    SubjectStore* subjectStore() const { return m_subjectStore; }
    IUiDataController* uiDataController() const;
    // Sends to the unit shown in the mixer window; does nothing while none is shown.
    ICmdSender* uiCmdSender() const;
    // Null until start().
    IWindowsManager* windowsManager() const { return m_windowsManager; }
    GroupManager* groupManager() const { return m_groupManager; }
    DeviceManager* deviceManager() const { return m_deviceManager; }

private:
    AppContext();

    IWindowsManager* m_windowsManager = nullptr;
    DeviceManager* m_deviceManager = nullptr;
    SubjectStore* m_subjectStore = nullptr;
    UiDataController* m_uiDataController = nullptr;
    GroupManager* m_groupManager = nullptr;
};
