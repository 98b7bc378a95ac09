/*
 * Defines both logging categories, each with debug messages on by default.
 */
#include "units/Logging.h"

Q_LOGGING_CATEGORY(lcUnits, "zor.units", QtDebugMsg)
Q_LOGGING_CATEGORY(lcLink, "zor.link", QtDebugMsg)
