#pragma once

#include "sections/data/FilterMath.h"

#include <QVector>

// Turns one point of the frequency grid (log10 of hertz) into the level in dB of one
// band or filter. Holds its own copy of the coefficients, so copies can run on any thread.
class FreqsResponseItemApplier
{
public:
    using result_type = double;

    FreqsResponseItemApplier(const FilterMath::Polynomial& numerator,
                             const FilterMath::Polynomial& denominator);

    double operator()(double x) const;

private:
    FilterMath::Polynomial m_numerator;
    FilterMath::Polynomial m_denominator;
};

namespace FrequencyGrid {

constexpr int kPointCount = 1000;
// log10(40000) - 1: the grid runs from 10 Hz to just below 40 kHz.
constexpr double kSpan = 3.6020599913279616;

// x_i = 1 + i * kSpan / kPointCount, shared by every EQ and crossover curve.
QVector<double> build();

// The level of the transfer function at every grid point, computed on Qt's global
// thread pool; returns once all points are in, in grid order.
QVector<double> curve(const QVector<double>& grid, const FilterMath::Polynomial& numerator,
                      const FilterMath::Polynomial& denominator);

} // namespace FrequencyGrid
