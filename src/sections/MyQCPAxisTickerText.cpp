/*
 * Returns the stored sub-tick positions, ignoring the requested count and the major ticks.
 */
#include "sections/MyQCPAxisTickerText.h"

QVector<double> MyQCPAxisTickerText::createSubTickVector(int subTickCount, const QVector<double>& ticks)
{
    Q_UNUSED(subTickCount)
    Q_UNUSED(ticks)
    return m_subTicks;
}
