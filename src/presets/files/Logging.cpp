/*
 * Defines the zor.files logging category, with debug messages on by default.
 */
#include "presets/files/Logging.h"

Q_LOGGING_CATEGORY(lcFiles, "zor.files", QtDebugMsg)
