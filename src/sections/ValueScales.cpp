/*
 * Every conversion ends in clampedToInt, so callers get a valid int for any double.
 */
#include "sections/ValueScales.h"

#include <cmath>
#include <limits>

namespace valuescale {

namespace {

// Not-a-number maps to 0, and infinities map to the int bounds.
int clampedToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace

int truncated(double value)
{
    return clampedToInt(std::trunc(value));
}

int nearest(double value)
{
    if (std::isnan(value))
        return 0;
    // Halves round up, also below zero: -2.5 gives -2 and -2.7 gives -3.
    const double below = std::floor(value);
    return clampedToInt(value - below >= 0.5 ? below + 1.0 : below);
}

int linearPosition(double value, double factor)
{
    return truncated(value * factor);
}

int logPosition(double value)
{
    // The negated test also sends not-a-number to the lowest int.
    if (!(value > 0.0))
        return std::numeric_limits<int>::min();
    return truncated(std::log(value) / kLn10 * kLogFactor);
}

int fromLogPosition(int position)
{
    // Adding 0.5 before truncating rounds the positive power: position 200000 gives 100.
    return clampedToInt(std::pow(10.0, position / kLogFactor) + 0.5);
}

} // namespace valuescale
