/*
 * Defines the protocol log category, with its debug messages enabled by default.
 */
#include "protocol/Logging.h"

Q_LOGGING_CATEGORY(lcProtocol, "zor.protocol", QtDebugMsg)
