/*
 * Defines the firmware logging category, with debug messages on by default.
 */
#include "firmware/Logging.h"

Q_LOGGING_CATEGORY(lcFirmware, "zor.firmware", QtDebugMsg)
