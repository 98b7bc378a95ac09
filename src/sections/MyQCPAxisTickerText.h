#pragma once

#include "qcustomplot.h"

// Text ticks whose sub-ticks sit at a fixed list of positions (the log-frequency grid).
class MyQCPAxisTickerText : public QCPAxisTickerText
{
public:
    void setSubTicks(const QVector<double>& subTicks) { m_subTicks = subTicks; }

protected:
    QVector<double> createSubTickVector(int subTickCount, const QVector<double>& ticks) override;

private:
    QVector<double> m_subTicks;
};
