#pragma once

#include <QLoggingCategory>

// "zor.ui": debug lines are on unless QT_LOGGING_RULES turns them off.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
