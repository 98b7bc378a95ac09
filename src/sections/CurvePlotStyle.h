#pragma once

class QCustomPlot;

namespace CurvePlotStyle {

// The look shared by the EQ and crossover plots: black background, dark cyan grids on
// the bottom (log10 Hz) and right (dB) axes, the frequency ticks and sub-ticks, the left
// axis hidden, and an empty title row on top.
void apply(QCustomPlot* plot, double valueMin, double valueMax, double keyMax);

} // namespace CurvePlotStyle
