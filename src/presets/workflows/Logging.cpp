/*
 * Defines the lcWorkflows logging category, with debug output enabled by default.
 */
#include "presets/workflows/Logging.h"

Q_LOGGING_CATEGORY(lcWorkflows, "zor.workflows", QtDebugMsg)
