/*
 * Defines the mixer's log category, with debug messages enabled by default.
 */
#include "mixer/Logging.h"

Q_LOGGING_CATEGORY(lcMixer, "zor.mixer", QtDebugMsg)
