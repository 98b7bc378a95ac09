/*
 * Defines lcTiles as the zor.ui logging category, with debug messages and above on by default.
 */
#include "mainwindow/widgets/Logging.h"

Q_LOGGING_CATEGORY(lcTiles, "zor.ui", QtDebugMsg)
