/*
 * Defines the group widgets' logging category, with debug messages enabled by default.
 */
#include "groups/widgets/Logging.h"

Q_LOGGING_CATEGORY(lcGroupWidgets, "zor.groups", QtDebugMsg)
