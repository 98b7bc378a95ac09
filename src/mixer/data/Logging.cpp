/*
 * Defines the mixer data logging category, enabling debug messages by default.
 */
#include "mixer/data/Logging.h"

Q_LOGGING_CATEGORY(lcMixerData, "zor.mixer", QtDebugMsg)
