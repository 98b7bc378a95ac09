#pragma once

#include <QVector>
#include <complex>

// Analog filter prototypes of the EQ bands and crossover filters, scaled to their
// frequency in hertz and evaluated at s = j*f. All arithmetic is single precision.
// A polynomial holds its coefficients highest power first; empty is zero.
namespace FilterMath {

using Polynomial = QVector<float>;

// EQ band types (numbers of EqFilterType).
void peaking(float f0, float gainDb, float q, Polynomial& numerator, Polynomial& denominator);
void notch(float f0, float q, Polynomial& numerator, Polynomial& denominator);
void allPass(float f0, float q, Polynomial& numerator, Polynomial& denominator);
// lowShelf: 1 low shelf, 0 high shelf.
void shelf(float f0, float gainDb, float slope, int lowShelf, Polynomial& numerator, Polynomial& denominator);
void bandPass(float f0, float q, Polynomial& numerator, Polynomial& denominator);
void highPass(float f0, float q, Polynomial& numerator, Polynomial& denominator);
void lowPass(float f0, float q, Polynomial& numerator, Polynomial& denominator);

// The prototype of one EQ band of the given type; shelves take q / 10 as their slope.
// An unknown type gives a flat response.
void eqBand(int filterType, float f0, float q, float gainDb, Polynomial& numerator, Polynomial& denominator);

// Crossover families; lowPass: 1 low-pass, 0 high-pass. An order the family lacks
// gives a flat response.
void butterworth(int order, float f0, int lowPass, Polynomial& numerator, Polynomial& denominator);
void linkwitzRiley(int order, float f0, int lowPass, Polynomial& numerator, Polynomial& denominator);
void bessel(int order, float f0, int lowPass, Polynomial& numerator, Polynomial& denominator);
// Family and order by XOverFilterType; an unknown type gives a flat response.
void crossoverPrototype(int filterType, int frequency, int lowPass, Polynomial& numerator,
                        Polynomial& denominator);

// s -> s / f0, then normalize.
void scaleFrequency(Polynomial& numerator, Polynomial& denominator, float f0);
// Divides both by the first non-zero coefficient of the denominator.
void normalize(Polynomial& numerator, Polynomial& denominator);
std::complex<float> evaluateResponse(const Polynomial& numerator, const Polynomial& denominator, float f);

} // namespace FilterMath
