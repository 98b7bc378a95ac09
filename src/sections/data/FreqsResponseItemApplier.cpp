/*
 * Evaluates a filter's transfer function on a fixed logarithmic frequency grid and turns each
 * point into a level in dB. build makes the grid of log10 frequencies. curve copies the
 * coefficients into one applier, splits the grid into blocks of 125 points and runs the blocks on
 * the pool, each block writing its own slice of the output.
 */
#include "sections/data/FreqsResponseItemApplier.h"

#include <QtConcurrent/QtConcurrentMap>
#include <cmath>

FreqsResponseItemApplier::FreqsResponseItemApplier(const FilterMath::Polynomial& numerator,
                                                   const FilterMath::Polynomial& denominator)
    : m_numerator(numerator)
    , m_denominator(denominator)
{}

double FreqsResponseItemApplier::operator()(double x) const
{
    // The grid holds log10 of hertz, so x = 1 is 10 Hz and x = 2 is 100 Hz; the frequency is
    // passed on in single precision.
    const float f = float(std::pow(10.0, x));
    const std::complex<float> h = FilterMath::evaluateResponse(m_numerator, m_denominator, f);
    const float magnitude = std::hypot(h.real(), h.imag());
    // 20·log10 of the magnitude gives dB: |H| = 1 is 0 dB, |H| = 0.1 is -20 dB, and a zero
    // magnitude gives minus infinity.
    return double(20.0f * std::log10(magnitude));
}

namespace FrequencyGrid {

QVector<double> build()
{
    QVector<double> grid(kPointCount);
    for (int i = 0; i < kPointCount; ++i)
        grid[i] = 1.0 + i * (kSpan / kPointCount);
    return grid;
}

QVector<double> curve(const QVector<double>& grid, const FilterMath::Polynomial& numerator,
                      const FilterMath::Polynomial& denominator)
{
    // Blocks of points rather than single points, so that the pool's overhead stays small.
    constexpr int kBlock = 125;
    const FreqsResponseItemApplier applier(numerator, denominator);
    QVector<double> levels(grid.size());
    QVector<int> starts;
    // With 1000 points the starts are 0, 125, …, 875: eight blocks.
    for (int start = 0; start < grid.size(); start += kBlock)
        starts.append(start);
    const double* in = grid.constData();
    double* out = levels.data();
    const int size = grid.size();
    // The blocks cover disjoint index ranges, so no two threads write the same element. grid and
    // levels outlive the call because blockingMap returns only when every block is done.
    QtConcurrent::blockingMap(starts, [applier, in, out, size](int start) {
        // The last block is cut at the grid size when the size is not a multiple of 125.
        const int end = std::min(start + kBlock, size);
        for (int i = start; i < end; ++i)
            out[i] = applier(in[i]);
    });
    return levels;
}

} // namespace FrequencyGrid
