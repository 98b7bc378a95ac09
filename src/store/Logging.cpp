/*
 * Defines the store's debug logging category, with debug messages enabled by default.
 */
#include "store/Logging.h"

Q_LOGGING_CATEGORY(lcStore, "zor.store", QtDebugMsg)
