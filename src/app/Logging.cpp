/*
 * Defines the application's log category declared in Logging.h, with debug messages enabled by
 * default.
 */
#include "app/Logging.h"

Q_LOGGING_CATEGORY(lcApp, "zor.ui", QtDebugMsg)
