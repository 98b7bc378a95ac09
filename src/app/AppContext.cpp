#include "app/AppContext.h"

#include "groups/GroupManager.h"
#include "mainwindow/WindowsManager.h"
#include "mixer/ILinkController.h"
#include "mixer/IOutputMuteController.h"
#include "mixer/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "store/UiDataController.h"
#include "units/DeviceManager.h"

#include <QDebug>

AppContext* AppContext::instance()
{
    static AppContext* context = new AppContext;
    return context;
}

AppContext::AppContext()
    : m_deviceManager(DeviceManager::instance())
    , m_subjectStore(new SubjectStore(QString()))
    , m_uiDataController(new UiDataController(m_subjectStore))
    , m_groupManager(new GroupManager)
{
    m_uiDataController->setGroupManager(m_groupManager);
}

void AppContext::start()
{
    if (m_windowsManager) {
        qDebug() << "AppContext::start(): already started";
        return;
    }
    IWindowsManager* windowsManager = new WindowsManager;
    m_windowsManager = windowsManager;
    m_deviceManager->start();
}

IUiDataController* AppContext::uiDataController() const
{
    return m_uiDataController;
}

ICmdSender* AppContext::uiCmdSender() const
{
    return m_uiDataController->cmdSender();
}

namespace {

Subject* uiSubject(const QString& key, const char* caller)
{
    Subject* subject = AppContext::instance()->subjectStore()->subject(key);
    if (!subject)
        qDebug().noquote() << caller << "unknown key" << key;
    return subject;
}

} // namespace

void setSubjectInt(const QString& key, int32_t value)
{
    if (Subject* subject = uiSubject(key, "setSubjectInt():"))
        AppContext::instance()->uiDataController()->setIntValue(subject, value);
}

void setSubjectUInt(const QString& key, uint32_t value)
{
    if (Subject* subject = uiSubject(key, "setSubjectUInt():"))
        AppContext::instance()->uiDataController()->setUIntValue(subject, value);
}

void setSubjectFloat(const QString& key, float value)
{
    if (Subject* subject = uiSubject(key, "setSubjectFloat():"))
        AppContext::instance()->uiDataController()->setFloatValue(subject, value);
}

void setSubjectString(const QString& key, const QString& value)
{
    if (Subject* subject = uiSubject(key, "setSubjectString():"))
        AppContext::instance()->uiDataController()->setStringValue(subject, value);
}

bool isInputLinked()
{
    if (!linkController) {
        qDebug() << "isInputLinked(): no link controller";
        return false;
    }
    return linkController->isInputLinked();
}

bool isOutputLinked()
{
    if (!linkController) {
        qDebug() << "isOutputLinked(): no link controller";
        return false;
    }
    return linkController->isOutputLinked();
}

bool isOutput1Muted()
{
    if (!outputMuteController) {
        qDebug() << "isOutput1Muted(): no output mute controller";
        return false;
    }
    return outputMuteController->isOutput1Muted();
}

bool isOutput2Muted()
{
    if (!outputMuteController) {
        qDebug() << "isOutput2Muted(): no output mute controller";
        return false;
    }
    return outputMuteController->isOutput2Muted();
}
