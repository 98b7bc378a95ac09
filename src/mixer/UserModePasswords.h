#pragma once

#include "store/AccessRights.h"

#include <QString>
#include <optional>

class SubjectStore;

// A unit's mode and preset passwords. Kept in memory only: never logged, never shown.
struct ModePasswords
{
    QString user;
    QString admin;
    QString developer;
    QString presetAdmin;
    QString presetDeveloper;

    // The five passwords a unit's store holds.
    static ModePasswords fromStore(const SubjectStore& store);

    // The preset admin password when it is set, else the admin mode password.
    bool matchesAdmin(const QString& text) const;
    // The preset developer password when it is set, else the developer mode password.
    bool matchesDeveloper(const QString& text) const;
    // The mode the text opens: user before admin before developer; nothing when it
    // opens none. Exact, case-sensitive; an empty text opens a mode whose password
    // is empty.
    std::optional<UserModeType> modeFor(const QString& text) const;
    // The password of a mode: user for 0, admin for 1, developer for any other.
    const QString& ofMode(int mode) const;
};

// "USER_MODE", "ADMIN_MODE", "DEVELOPER_MODE", or "NONE" for no or another mode.
const char* userModeEnumName(std::optional<UserModeType> mode);
// The key of a mode's password: "UserModePassword" for 0, "AdminModePassword" for 1,
// "DeveloperModePassword" for any other.
QString modePasswordKey(int mode);
// Whether the change-password dialog fills in the old password itself: a developer
// changes the user and admin passwords without typing the old one.
bool isOldPasswordKnown(int currentMode, int changedMode);
