/*
 * Builds the s-domain numerator and denominator of each EQ band type and crossover filter and
 * evaluates their ratio at s = j*f. Each builder writes a prototype with its corner at s = j.
 * scaleFrequency then moves that corner to f0, so evaluateResponse at f = f0 gives the prototype's
 * value at s = j. The crossover builders share per-family tables of low-pass denominators by order
 * and derive the high-pass form by reversing them. crossoverPrototype maps a type number from 0 to
 * 9 to a family and an order.
 */
#include "sections/data/FilterMath.h"

#include <cmath>

namespace FilterMath {

namespace {

// Low-pass denominators by family, index order - 1; empty where the family has no such order.
const Polynomial kButterworth[4] = {
    {1.0f, 1.0f},
    {1.0f, 1.4142135f, 1.0f},
    {1.0f, 2.0f, 2.0f, 1.0f},
    {1.0f, 2.613126f, 3.4142137f, 2.613126f, 1.0f},
};
// Linkwitz-Riley exists only at orders 2 and 4; orders 1 and 3 are empty rows, which crossover
// turns into a flat response.
const Polynomial kLinkwitzRiley[4] = {
    {},
    {1.0f, 2.0f, 1.0f},
    {},
    {1.0f, 2.82843f, 4.0f, 2.82843f, 1.0f},
};
const Polynomial kBessel[4] = {
    {1.0f, 1.0f},
    {1.0f, 1.7320508f, 1.0f},
    {1.0f, 2.4328809f, 2.466212f, 1.0f},
    {1.0f, 3.12394f, 4.3915505f, 3.2010858f, 1.0f},
};

// Flat means H = 1 at every frequency.
void setFlat(Polynomial& numerator, Polynomial& denominator)
{
    numerator = {1.0f};
    denominator = {1.0f};
}

// Second-order sections share the denominator s² + s/q + 1, and the caller's numerator picks the
// type: s² for high-pass, s/q for band-pass (gain 1 at f0), s² - s/q + 1 for all-pass.
void secondOrder(float f0, const Polynomial& num, float q, Polynomial& numerator, Polynomial& denominator)
{
    numerator = num;
    denominator = {1.0f, 1.0f / q, 1.0f};
    scaleFrequency(numerator, denominator, f0);
}

void crossover(const Polynomial (&table)[4], int order, float f0, int lowPass, Polynomial& numerator,
               Polynomial& denominator)
{
    // An out-of-range or missing order falls back to flat instead of indexing the table.
    if (order < 1 || order > 4 || table[order - 1].isEmpty()) {
        setFlat(numerator, denominator);
        return;
    }
    const Polynomial& lowPassDenominator = table[order - 1];
    if (lowPass) {
        numerator = {1.0f};
        denominator = lowPassDenominator;
    } else {
        numerator = Polynomial(order + 1, 0.0f);
        numerator[0] = 1.0f;
        denominator.clear();
        denominator.reserve(lowPassDenominator.size());
        for (int i = lowPassDenominator.size() - 1; i >= 0; --i)
            denominator.append(lowPassDenominator[i]);
    }
    scaleFrequency(numerator, denominator, f0);
}

// Evaluates at s = j*f, where the term of power k contributes j^k, looked up modulo 4; e.g. {1, 1}
// gives 1 + j*f. Powers are taken in double before rounding to float.
std::complex<float> evaluatePolynomial(const Polynomial& p, float f)
{
    // Powers of j cycle through 1, j, -1, -j.
    static const float kRe[4] = {1.0f, 0.0f, -1.0f, 0.0f};
    static const float kIm[4] = {0.0f, 1.0f, 0.0f, -1.0f};
    float re = 0.0f;
    float im = 0.0f;
    const int n = p.size();
    for (int k = 0; k < n; ++k) {
        const int power = n - 1 - k;
        const float term = p[k] * float(std::pow(double(f), double(power)));
        re += term * kRe[power % 4];
        im += term * kIm[power % 4];
    }
    return {re, im};
}

} // namespace

// A boost puts g/q in the numerator and a cut puts 1/(q*g) in the denominator; either way |H| at
// f0 is g, e.g. gainDb 6 gives g ≈ 1.995 and -6 gives ≈ 0.501. Zero gain takes the cut branch with
// g = 1, which is flat.
void peaking(float f0, float gainDb, float q, Polynomial& numerator, Polynomial& denominator)
{
    const float g = std::pow(10.0f, gainDb / 20.0f);
    if (gainDb > 0.0f) {
        numerator = {1.0f, g / q, 1.0f};
        denominator = {1.0f, 1.0f / q, 1.0f};
    } else {
        numerator = {1.0f, 1.0f / q, 1.0f};
        denominator = {1.0f, 1.0f / (q * g), 1.0f};
    }
    scaleFrequency(numerator, denominator, f0);
}

void notch(float f0, float q, Polynomial& numerator, Polynomial& denominator)
{
    secondOrder(f0, {1.0f, 0.0f, 1.0f}, q, numerator, denominator);
}

void allPass(float f0, float q, Polynomial& numerator, Polynomial& denominator)
{
    secondOrder(f0, {1.0f, -1.0f / q, 1.0f}, q, numerator, denominator);
}

// a = 10^(gain/40), so a² is the full shelf gain. The low shelf is a² at DC and 1 at high
// frequencies, and the high shelf is the reverse. k sets the transition from the slope, and slope
// 1 gives k = sqrt(2). E.g. gainDb 12 gives a ≈ 1.995 and a² ≈ 3.98.
void shelf(float f0, float gainDb, float slope, int lowShelf, Polynomial& numerator, Polynomial& denominator)
{
    const float a = std::pow(10.0f, gainDb / 40.0f);
    const float rootA = std::sqrt(a);
    const float k = std::sqrt((1.0f / slope - 1.0f) * (a + 1.0f / a) + 2.0f);
    if (lowShelf) {
        numerator = {a, a * rootA * k, a * a};
        denominator = {a, rootA * k, 1.0f};
    } else {
        numerator = {a * a, a * rootA * k, a};
        denominator = {1.0f, rootA * k, a};
    }
    scaleFrequency(numerator, denominator, f0);
}

void bandPass(float f0, float q, Polynomial& numerator, Polynomial& denominator)
{
    secondOrder(f0, {0.0f, 1.0f / q, 0.0f}, q, numerator, denominator);
}

void highPass(float f0, float q, Polynomial& numerator, Polynomial& denominator)
{
    secondOrder(f0, {1.0f, 0.0f, 0.0f}, q, numerator, denominator);
}

void lowPass(float f0, float q, Polynomial& numerator, Polynomial& denominator)
{
    secondOrder(f0, {0.0f, 0.0f, 1.0f}, q, numerator, denominator);
}

void eqBand(int filterType, float f0, float q, float gainDb, Polynomial& numerator, Polynomial& denominator)
{
    // Cases follow EqFilterType numbers; shelves get q / 10, so the shelf Q range 3 to 25 becomes
    // slopes 0.3 to 2.5, and type 3 selects the low shelf.
    switch (filterType) {
    case 0:
        peaking(f0, gainDb, q, numerator, denominator);
        break;
    case 1:
        notch(f0, q, numerator, denominator);
        break;
    case 2:
        allPass(f0, q, numerator, denominator);
        break;
    case 3:
    case 4:
        shelf(f0, gainDb, q / 10.0f, filterType == 3 ? 1 : 0, numerator, denominator);
        break;
    case 5:
        bandPass(f0, q, numerator, denominator);
        break;
    case 6:
        highPass(f0, q, numerator, denominator);
        break;
    case 7:
        lowPass(f0, q, numerator, denominator);
        break;
    default:
        setFlat(numerator, denominator);
        break;
    }
}

void butterworth(int order, float f0, int lowPass, Polynomial& numerator, Polynomial& denominator)
{
    crossover(kButterworth, order, f0, lowPass, numerator, denominator);
}

void linkwitzRiley(int order, float f0, int lowPass, Polynomial& numerator, Polynomial& denominator)
{
    crossover(kLinkwitzRiley, order, f0, lowPass, numerator, denominator);
}

void bessel(int order, float f0, int lowPass, Polynomial& numerator, Polynomial& denominator)
{
    crossover(kBessel, order, f0, lowPass, numerator, denominator);
}

void crossoverPrototype(int filterType, int frequency, int lowPass, Polynomial& numerator,
                        Polynomial& denominator)
{
    enum class Family
    {
        Butterworth,
        Bessel,
        LinkwitzRiley
    };
    struct Choice
    {
        Family family;
        int order;
    };
    // Indexed by the crossover type number; e.g. 4 is second-order Linkwitz-Riley and 9 is
    // fourth-order.
    static const Choice kChoices[10] = {
        {Family::Butterworth, 1},   {Family::Bessel, 1},        {Family::Butterworth, 2},
        {Family::Bessel, 2},        {Family::LinkwitzRiley, 2}, {Family::Butterworth, 3},
        {Family::Bessel, 3},        {Family::Butterworth, 4},   {Family::Bessel, 4},
        {Family::LinkwitzRiley, 4},
    };
    if (filterType < 0 || filterType > 9) {
        setFlat(numerator, denominator);
        return;
    }
    const Choice& choice = kChoices[filterType];
    const float f0 = float(frequency);
    switch (choice.family) {
    case Family::Butterworth:
        butterworth(choice.order, f0, lowPass, numerator, denominator);
        break;
    case Family::Bessel:
        bessel(choice.order, f0, lowPass, numerator, denominator);
        break;
    case Family::LinkwitzRiley:
        linkwitzRiley(choice.order, f0, lowPass, numerator, denominator);
        break;
    }
}

// Replaces s by s/f0, dividing the coefficient of s^k by f0^k, then multiplies both polynomials by
// f0^(q-1) so that no negative powers remain. E.g. {1, 1/q, 1} at f0 = 1000 becomes {1, 1000/q,
// 1e6}.
void scaleFrequency(Polynomial& numerator, Polynomial& denominator, float f0)
{
    const int p = numerator.size();
    const int q = denominator.size();
    const int m = std::max(p, q);
    if (m == 0)
        return;
    // powers[k] = f0^k
    QVector<float> powers(m);
    powers[0] = 1.0f;
    for (int k = 1; k < m; ++k)
        powers[k] = powers[k - 1] * f0;
    // Both are multiplied by f0^(q-1) so that the denominator stays a polynomial.
    const float common = q > 0 ? powers[q - 1] : 1.0f;
    for (int j = 0; j < p; ++j)
        numerator[j] = numerator[j] * common / powers[p - 1 - j];
    for (int j = 0; j < q; ++j)
        denominator[j] = denominator[j] * common / powers[q - 1 - j];
    normalize(numerator, denominator);
}

// Scaling leaves the leading denominator coefficient unchanged, so this makes it 1 (e.g. divides
// by the low shelf's a); an empty or all-zero denominator leaves both polynomials untouched.
void normalize(Polynomial& numerator, Polynomial& denominator)
{
    float lead = 0.0f;
    for (float c : qAsConst(denominator)) {
        if (c != 0.0f) {
            lead = c;
            break;
        }
    }
    if (lead == 0.0f)
        return;
    for (float& c : numerator)
        c /= lead;
    for (float& c : denominator)
        c /= lead;
}

// f must be in the unit f0 was given in; the result is the complex gain at that frequency.
std::complex<float> evaluateResponse(const Polynomial& numerator, const Polynomial& denominator, float f)
{
    return evaluatePolynomial(numerator, f) / evaluatePolynomial(denominator, f);
}

} // namespace FilterMath
