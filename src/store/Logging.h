#pragma once

#include <QLoggingCategory>

// "zor.store": debug lines are on unless QT_LOGGING_RULES turns them off.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
