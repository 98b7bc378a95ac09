/*
 * Holds the unit's five passwords copied from the store and maps between them, the modes and the
 * setting keys. Entered text is tried against user, then admin, then developer. For admin and
 * developer, a preset password that is set replaces the mode password rather than adding to it.
 */
#include "mixer/UserModePasswords.h"

#include "store/SubjectStore.h"

ModePasswords ModePasswords::fromStore(const SubjectStore& store)
{
    return {store.userModePassword(), store.adminModePassword(), store.developerModePassword(),
            store.presetAdminPassword(), store.presetDeveloperPassword()};
}

bool ModePasswords::matchesAdmin(const QString& text) const
{
    // With a preset admin password set, the admin mode password no longer matches.
    return presetAdmin.isEmpty() ? text == admin : text == presetAdmin;
}

bool ModePasswords::matchesDeveloper(const QString& text) const
{
    return presetDeveloper.isEmpty() ? text == developer : text == presetDeveloper;
}

std::optional<UserModeType> ModePasswords::modeFor(const QString& text) const
{
    // Order decides coinciding passwords: text equal to both the user and admin passwords opens
    // user mode.
    if (text == user)
        return USER_MODE;
    if (matchesAdmin(text))
        return ADMIN_MODE;
    if (matchesDeveloper(text))
        return DEVELOPER_MODE;
    return std::nullopt;
}

const QString& ModePasswords::ofMode(int mode) const
{
    switch (mode) {
    case USER_MODE:
        return user;
    case ADMIN_MODE:
        return admin;
    default:
        // Any value other than user or admin, including an invalid one, gets the developer
        // password.
        return developer;
    }
}

const char* userModeEnumName(std::optional<UserModeType> mode)
{
    if (!mode)
        return "NONE";
    switch (*mode) {
    case USER_MODE:
        return "USER_MODE";
    case ADMIN_MODE:
        return "ADMIN_MODE";
    case DEVELOPER_MODE:
        return "DEVELOPER_MODE";
    }
    // Reached only for a value outside the three listed cases.
    return "NONE";
}

QString modePasswordKey(int mode)
{
    switch (mode) {
    case USER_MODE:
        return QStringLiteral("UserModePassword");
    case ADMIN_MODE:
        return QStringLiteral("AdminModePassword");
    default:
        // Like ofMode, any mode other than user or admin maps to the developer key.
        return QStringLiteral("DeveloperModePassword");
    }
}

bool isOldPasswordKnown(int currentMode, int changedMode)
{
    // True only when a developer changes another mode's password: DEVELOPER_MODE changing
    // USER_MODE gives true, and DEVELOPER_MODE changing its own gives false.
    return currentMode == DEVELOPER_MODE && changedMode != DEVELOPER_MODE;
}
