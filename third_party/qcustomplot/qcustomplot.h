#pragma once

// Stands in front of the system's qcustomplot.h, which uses Qt's foreach in two
// templates while the project builds with QT_NO_FOREACH. Every "qcustomplot.h"
// include (ours and those generated from forms) comes through here.
#include <QtGlobal>

#if defined(QT_NO_FOREACH) && !defined(foreach)
#define foreach(variable, container) for (variable : container)
#define ZOR_QCUSTOMPLOT_FOREACH
#endif

#include_next <qcustomplot.h>

#ifdef ZOR_QCUSTOMPLOT_FOREACH
#undef foreach
#undef ZOR_QCUSTOMPLOT_FOREACH
#endif
