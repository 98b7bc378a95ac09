/*
 * Defines the sections' logging category, with debug messages enabled by default.
 */
#include "sections/Logging.h"

Q_LOGGING_CATEGORY(lcSections, "zor.sections", QtDebugMsg)
