/*
 * Defines the lcGroups logging category, named "zor.groups", with debug messages enabled by
 * default.
 */
#include "groups/model/Logging.h"

Q_LOGGING_CATEGORY(lcGroups, "zor.groups", QtDebugMsg)
