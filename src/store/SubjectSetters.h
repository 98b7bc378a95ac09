#pragma once

#include <QString>
#include <cstdint>

class IUiDataController;
class SubjectStore;

// The user-interface data path the setters below use: the store that mirrors the unit
// shown in the mixer window, and its data controller. Installed once by the
// application context; both must outlive every later call.
void setUiDataPath(SubjectStore* uiStore, IUiDataController* uiDataController);
SubjectStore* uiDataPathStore();
IUiDataController* uiDataPathController();

// Send a value by parameter key: stored in the user-interface store, sent to the unit
// shown in the mixer window and to the units its groups link for the key. On/off
// values go with setSubjectUInt. A key the store does not know only writes a debug line,
// and so does every call before the data path is installed.
void setSubjectInt(const QString& key, int32_t value);
void setSubjectUInt(const QString& key, uint32_t value);
void setSubjectFloat(const QString& key, float value);
void setSubjectString(const QString& key, const QString& value);
