/*
 * Builds the program-wide context once and wires its shared objects together. The constructor
 * takes the unit list singleton, makes a subject store with an empty string argument, a
 * user-interface data controller over that store and a group manager, then hands them to the mixer
 * window and main window statics. start() later creates the window manager and starts the unit
 * list. The accessors only return the kept pointers.
 */
#include "app/AppContext.h"

#include "app/Logging.h"
#include "groups/model/GroupManager.h"
#include "mainwindow/MainWindowContext.h"
#include "mainwindow/WindowsManager.h"
#include "mixer/MixerWindow.h"
#include "store/SubjectStore.h"
#include "store/UiDataController.h"
#include "units/DeviceManager.h"

#include <QDebug>

AppContext* AppContext::instance()
{
    // A function-local static is initialised once, on the first call; it is never deleted, so
    // every pointer handed out stays valid until the process ends.
    static AppContext* context = new AppContext;
    return context;
}

// Members are initialised in declaration order, not in the order written here; the controller gets
// a valid store only because m_subjectStore is declared before m_uiDataController.
AppContext::AppContext()
    : m_deviceManager(DeviceManager::instance())
    , m_subjectStore(new SubjectStore(QString()))
    , m_uiDataController(new UiDataController(m_subjectStore))
    , m_groupManager(new GroupManager)
{
    // The group manager exists only once the member initialisers have run, so the link info source
    // is set in the body.
    m_uiDataController->setLinkInfoSource(m_groupManager);
    setUiDataPath(m_subjectStore, m_uiDataController);
    MixerWindow::setDataPath(m_uiDataController, m_groupManager);
    MainWindowContext::setGroupManager(m_groupManager);
}

void AppContext::start()
{
    // The window manager pointer doubles as the started flag: it is null until the first call to
    // start() sets it.
    if (m_windowsManager) {
        qCDebug(lcApp) << "AppContext::start(): already started";
        return;
    }
    IWindowsManager* windowsManager = new WindowsManager;
    m_windowsManager = windowsManager;
    // The windows get the manager before the unit list starts.
    MixerWindow::setWindowsManager(windowsManager);
    MainWindowContext::setWindowsManager(windowsManager);
    m_deviceManager->start();
}

IUiDataController* AppContext::uiDataController() const
{
    return m_uiDataController;
}

ICmdSender* AppContext::uiCmdSender() const
{
    // Forwards to the controller, which decides what is sent and to which unit.
    return m_uiDataController->cmdSender();
}
