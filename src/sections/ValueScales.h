#pragma once

// Conversions between section values and the integer positions of their sliders.
// Every result is a valid int: values out of range (a unit can report anything)
// end at the nearest int bound, which the widget then clamps to its own range.
namespace valuescale {

constexpr double kLn10 = 2.302585092994046;
constexpr double kLogFactor = 100000.0;

// Truncated toward zero; not-a-number gives 0.
int truncated(double value);
// The nearest integer, halves going up.
int nearest(double value);
// value x factor, truncated toward zero.
int linearPosition(double value, double factor);
// log10(value) x 100000, truncated toward zero; a value of 0 or below gives the
// lowest int.
int logPosition(double value);
// 10^(position / 100000), to the nearest whole number.
int fromLogPosition(int position);

} // namespace valuescale
