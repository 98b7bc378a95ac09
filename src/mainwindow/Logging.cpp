/*
 * Defines the lcUi logging category, with debug messages on by default.
 */
#include "mainwindow/Logging.h"

Q_LOGGING_CATEGORY(lcUi, "zor.ui", QtDebugMsg)
