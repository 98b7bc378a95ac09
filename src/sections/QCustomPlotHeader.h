#pragma once

// The plot library's header for code built with QT_NO_FOREACH: the library uses Qt's
// foreach in two templates, so it gets a range-for stand-in for the time of the include.
// Forms that place a QCustomPlot name this header for it.
#include <QtGlobal>

#if defined(QT_NO_FOREACH) && !defined(foreach)
#define foreach(variable, container) for (variable : container)
#define ZOR_QCUSTOMPLOT_FOREACH
#endif

#include <qcustomplot.h>

#ifdef ZOR_QCUSTOMPLOT_FOREACH
#undef foreach
#undef ZOR_QCUSTOMPLOT_FOREACH
#endif
