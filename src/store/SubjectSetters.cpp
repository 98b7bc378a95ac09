/*
 * Routes key-based value writes from the windows through one installed store and data controller.
 * Each setter looks up the subject by key in the store. It hands the subject and the value to the
 * controller, which does the storing and sending, only when both pointers are installed and the
 * key is known.
 */
#include "store/SubjectSetters.h"

#include "store/IUiDataController.h"
#include "store/Logging.h"
#include "store/Subject.h"
#include "store/SubjectStore.h"

#include <QDebug>

namespace {

// These are plain pointers and are not owned. They are null until setUiDataPath runs, and setting
// them back to null turns off every setter.
SubjectStore* g_uiStore = nullptr;
IUiDataController* g_uiDataController = nullptr;

// caller names the setter in the debug line. Returns null both when the path is missing and when
// the key is unknown.
Subject* uiSubject(const QString& key, const char* caller)
{
    if (!g_uiStore || !g_uiDataController) {
        qCDebug(lcStore).noquote() << caller << "no user-interface data path" << key;
        return nullptr;
    }
    Subject* subject = g_uiStore->subject(key);
    if (!subject)
        qCDebug(lcStore).noquote() << caller << "unknown key" << key;
    return subject;
}

} // namespace

void setUiDataPath(SubjectStore* uiStore, IUiDataController* uiDataController)
{
    g_uiStore = uiStore;
    g_uiDataController = uiDataController;
}

SubjectStore* uiDataPathStore()
{
    return g_uiStore;
}

IUiDataController* uiDataPathController()
{
    return g_uiDataController;
}

void setSubjectInt(const QString& key, int32_t value)
{
    if (Subject* subject = uiSubject(key, "setSubjectInt():"))
        g_uiDataController->setIntValue(subject, value);
}

void setSubjectUInt(const QString& key, uint32_t value)
{
    if (Subject* subject = uiSubject(key, "setSubjectUInt():"))
        g_uiDataController->setUIntValue(subject, value);
}

void setSubjectFloat(const QString& key, float value)
{
    if (Subject* subject = uiSubject(key, "setSubjectFloat():"))
        g_uiDataController->setFloatValue(subject, value);
}

void setSubjectString(const QString& key, const QString& value)
{
    if (Subject* subject = uiSubject(key, "setSubjectString():"))
        g_uiDataController->setStringValue(subject, value);
}
