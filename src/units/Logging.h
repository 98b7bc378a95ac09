#pragma once

#include <QLoggingCategory>

// Debug lines are on unless QT_LOGGING_RULES turns them off.
// "zor.units": discovery, the unit list and the units.
Q_DECLARE_LOGGING_CATEGORY(lcUnits)
// "zor.link": the TCP link, its heartbeat and interface check.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
