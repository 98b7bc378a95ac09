/*
 * Styles a QCustomPlot for frequency curves: a black background, and dark cyan grids, ticks and
 * sub-ticks on the bottom and right axes. The right axis spans the given value range, and the
 * hidden left axis plays no part. The bottom axis is keyed by log10 of frequency, with labelled
 * ticks at the 1, 2 and 5 steps of each decade and unlabelled sub-ticks between them.
 */
#include "sections/CurvePlotStyle.h"

#include "sections/MyQCPAxisTickerText.h"

#include <cmath>

namespace CurvePlotStyle {

namespace {

struct Tick
{
    double hz;
    const char* label;
};

// Each tick sits at the log10 of its frequency, so 1000 Hz lands at key 3.
const Tick kTicks[] = {
    {10, "10"},   {20, "20"},   {50, "50"},   {100, "100"},   {200, "200"},   {500, "500"},
    {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}, {20000, "20k"},
};

const double kSubTicks[] = {15,  30,  40,  60,   70,   80,   90,   150,  300,  400,  600,
                            700, 800, 900, 1500, 3000, 4000, 6000, 7000, 8000, 9000, 15000};

void styleAxis(QCPAxis* axis)
{
    const QPen gridPen(Qt::darkCyan, 0.5, Qt::SolidLine);
    const QPen subGridPen(Qt::darkCyan, 0.2, Qt::DashDotLine);
    const QPen axisPen(Qt::darkCyan, 1, Qt::SolidLine);
    axis->grid()->setVisible(true);
    axis->grid()->setSubGridVisible(true);
    axis->grid()->setPen(gridPen);
    axis->grid()->setSubGridPen(subGridPen);
    axis->setBasePen(axisPen);
    axis->setTickPen(axisPen);
    axis->setSubTickPen(axisPen);
    axis->setTickLabelColor(Qt::darkGray);
    axis->setTickLength(4, 0);
    axis->setSubTickLength(2, 0);
}

} // namespace

void apply(QCustomPlot* plot, double valueMin, double valueMax, double keyMax)
{
    plot->setBackground(QBrush(Qt::black, Qt::SolidPattern));
    styleAxis(plot->xAxis);
    styleAxis(plot->yAxis2);
    plot->yAxis->setVisible(false);
    plot->yAxis2->setVisible(true);
    plot->yAxis2->setRange(valueMin, valueMax);
    // The key axis starts at 1, which is log10 of 10 Hz, so keyMax is a log10 value as well.
    plot->xAxis->setRange(1.0, keyMax);

    QSharedPointer<MyQCPAxisTickerText> ticker(new MyQCPAxisTickerText);
    for (const Tick& tick : kTicks)
        ticker->addTick(std::log10(tick.hz), QString::fromLatin1(tick.label));
    QVector<double> subTicks;
    for (double hz : kSubTicks)
        subTicks.append(std::log10(hz));
    ticker->setSubTicks(subTicks);
    plot->xAxis->setTicker(ticker);

    // Inserting row 0 pushes the axis rect down, and the empty text element then fills that new
    // top row.
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(0, 0, new QCPTextElement(plot, QString()));
}

} // namespace CurvePlotStyle
