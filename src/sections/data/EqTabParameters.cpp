/*
 * Implements the EQ section record and the conversions its display needs: Q limits and Q rescaling
 * on a type change, delay between ms and distance units, and Q shown as bandwidth. For every
 * in-range type except the shelves, the bandwidth is the width in octaves between the -3 dB
 * points. For the shelves, the Q field holds a slope and the bandwidth is 30 divided by it. The
 * tables are indexed or searched by EqFilterType value.
 */
#include "sections/data/EqTabParameters.h"

#include <cmath>

namespace {

constexpr double kLn2 = 0.6931471805599453;
constexpr double kSpeedOfSound = 343.26; // m/s
constexpr double kFoot = 0.3048;         // m
constexpr double kInch = 0.0254;         // m
// shelfSlope divides this by its argument, so slope 3 shows as 10 and slope 25 as 1.2, and
// applying it twice gives back the input.
constexpr double kShelfSlopeNumerator = 30.0;

// Band frequencies run from 20 Hz to 20 kHz; the default Q, the Bell limits, the Bell type and
// zero gain apply to every band.
constexpr int32_t kDefaultFrequencies[EqTabParameters::kBandCount] = {20,   50,   100,  250,   500,
                                                                      1000, 2500, 5000, 10000, 20000};
constexpr double kDefaultQ = 0.7;
constexpr double kDefaultQMin = 0.2;
constexpr double kDefaultQMax = 25.0;

// Q range by filter type; the limits are single-precision values.
struct QRange
{
    float minimum;
    float maximum;
};
// Indexed by EqFilterType value, so the rows must stay in enum order.
constexpr QRange kQRanges[] = {
    {0.2f, 25.0f},  // Bell
    {10.0f, 80.0f}, // Notch
    {0.2f, 25.0f},  // AllPass
    {3.0f, 25.0f},  // LowShelf
    {3.0f, 25.0f},  // HighShelf
    {0.2f, 25.0f},  // BandPass
    {0.5f, 2.0f},   // HighPass
    {0.5f, 2.0f},   // LowPass
};
constexpr int kTypeCount = int(sizeof kQRanges / sizeof kQRanges[0]);

struct QConversion
{
    int32_t newType;
    int32_t oldType;
    double factor;
};
// Factor applied to Q when a band changes from oldType to newType; pairs not listed keep their Q.
// E.g. Bell Q 0.7 to Notch gives 7, which setFilterType then raises to Notch's minimum of 10.
constexpr QConversion kQConversions[] = {
    {LowShelf, Notch, 0.1},    {LowShelf, HighPass, 10},   {LowShelf, LowPass, 10},
    {HighShelf, Notch, 0.1},   {HighShelf, HighPass, 10},  {HighShelf, LowPass, 10},
    {Notch, Bell, 10},         {Notch, AllPass, 10},       {Notch, LowShelf, 10},
    {Notch, HighShelf, 10},    {Notch, BandPass, 10},      {Notch, HighPass, 100},
    {Notch, LowPass, 100},     {Bell, Notch, 0.1},         {Bell, HighPass, 10},
    {Bell, LowPass, 10},       {AllPass, Notch, 0.1},      {AllPass, HighPass, 10},
    {AllPass, LowPass, 10},    {BandPass, Notch, 0.1},     {BandPass, HighPass, 10},
    {BandPass, LowPass, 10},   {HighPass, Bell, 0.1},      {HighPass, AllPass, 0.1},
    {HighPass, LowShelf, 0.1}, {HighPass, HighShelf, 0.1}, {HighPass, BandPass, 0.1},
    {HighPass, Notch, 0.01},   {LowPass, Bell, 0.1},       {LowPass, AllPass, 0.1},
    {LowPass, LowShelf, 0.1},  {LowPass, HighShelf, 0.1},  {LowPass, BandPass, 0.1},
    {LowPass, Notch, 0.01},
};

bool isShelf(int type)
{
    return type == LowShelf || type == HighShelf;
}

// Every in-range type except the shelves has its Q measured as octaves.
bool isOctaveType(int type)
{
    return type >= Bell && type <= LowPass && !isShelf(type);
}

bool typeHasGain(int type)
{
    return type == Bell || isShelf(type);
}

} // namespace

// The float limits widen to double, so the stored limits are the float values, e.g. 0.2f rather
// than 0.2.
void qLimits(int type, double* minimum, double* maximum)
{
    if (type < 0 || type >= kTypeCount)
        return;
    *minimum = kQRanges[type].minimum;
    *maximum = kQRanges[type].maximum;
}

// Linear search in which the first matching row wins; the result is rounded to float either way.
float convertQForType(int newType, int oldType, double q)
{
    for (const QConversion& row : kQConversions) {
        if (row.newType == newType && row.oldType == oldType)
            return float(q * row.factor);
    }
    return float(q);
}

double msToDelayUnit(double ms, int unit)
{
    switch (unit) {
    case Seconds:
        return ms / 1000;
    case Feet:
        return ms / 1000 * kSpeedOfSound / kFoot;
    case Inches:
        return ms / 1000 * kSpeedOfSound / kInch;
    case Meters:
        return ms / 1000 * kSpeedOfSound;
    case Mils:
        return ms * kSpeedOfSound / kInch;
    case Millimeters:
        return ms * kSpeedOfSound;
    default:
        return ms;
    }
}

// Inverse of msToDelayUnit unit by unit; e.g. 3.4326 m gives 10 ms.
double delayUnitToMs(double value, int unit)
{
    switch (unit) {
    case Seconds:
        return value * 1000;
    case Feet:
        return value * kFoot / kSpeedOfSound * 1000;
    case Inches:
        return value * kInch / kSpeedOfSound * 1000;
    case Meters:
        return value / kSpeedOfSound * 1000;
    case Mils:
        return value * kInch / kSpeedOfSound;
    case Millimeters:
        return value / kSpeedOfSound;
    default:
        return value;
    }
}

// With the edge ratio r = 2^n, Q = sqrt(r) / (r - 1); e.g. 1 octave gives sqrt(2) / 1 ≈ 1.414, and
// n = 0 gives an infinite Q.
double qFromOctaves(double n)
{
    const double ratio = std::pow(2.0, n);
    return std::sqrt(ratio) / (ratio - 1.0);
}

// Solves qFromOctaves for r and takes log2; e.g. Q 1.414: 1/Q² = 0.5, root = sqrt(6.25 / 4 - 1) =
// 0.75, log2(1 + 0.25 + 0.75) = 1 octave.
double octavesFromQ(double q)
{
    const double inverseQSquared = 1.0 / (q * q);
    const double root = std::sqrt((2.0 + inverseQSquared) * (2.0 + inverseQSquared) / 4.0 - 1.0);
    return std::log(1.0 + inverseQSquared / 2.0 + root) / kLn2;
}

double shelfSlope(double x)
{
    return kShelfSlopeNumerator / x;
}

void EqTabParameters::reset()
{
    m_selectedBand = 0;
    m_isBandwidth = false;
    for (int band = 0; band < kBandCount; ++band) {
        m_frequency[band] = kDefaultFrequencies[band];
        m_qFactor[band] = kDefaultQ;
        m_qValueMax[band] = kDefaultQMax;
        m_qValueMin[band] = kDefaultQMin;
        m_dBgain[band] = 0.0;
        m_filterType[band] = Bell;
        m_isSumEnable[band] = false;
    }
    m_delayType = Milliseconds;
    m_delay = 0.0;
}

void EqTabParameters::setFilterType(int band, int type)
{
    // The limits must be set before the clamp, and convertQForType must still see the old type, so
    // the type is stored last; an out-of-range type keeps the old limits and an unconverted Q.
    qLimits(type, &m_qValueMin[band], &m_qValueMax[band]);
    double q = convertQForType(type, m_filterType[band], m_qFactor[band]);
    if (q < m_qValueMin[band])
        q = m_qValueMin[band];
    else if (q > m_qValueMax[band])
        q = m_qValueMax[band];
    m_qFactor[band] = q;
    m_filterType[band] = type;
    // Judged on the band itself, so that a band changed while another is selected
    // keeps no gain either.
    if (!typeHasGain(type))
        m_dBgain[band] = 0.0;
}

// Judged on the selected band, not a passed one.
bool EqTabParameters::hasGain() const
{
    return typeHasGain(m_filterType[m_selectedBand]);
}

// An out-of-range type shows a bandwidth of 0.
double EqTabParameters::bandwidth(int band) const
{
    const int type = m_filterType[band];
    if (isShelf(type))
        return shelfSlope(m_qFactor[band]);
    if (isOctaveType(type))
        return octavesFromQ(m_qFactor[band]);
    return 0.0;
}

// No clamping; every in-range type takes one of the first two branches, so only an out-of-range
// type sets Q to 0.
void EqTabParameters::setBandwidth(int band, double value)
{
    const int type = m_filterType[band];
    if (isShelf(type))
        m_qFactor[band] = shelfSlope(value);
    else if (isOctaveType(type))
        m_qFactor[band] = qFromOctaves(value);
    else
        m_qFactor[band] = 0.0;
}

// In both mappings a larger Q gives a smaller bandwidth, so the Q maximum maps to the low end;
// e.g. shelves give 1.2 to 10. The final comparison keeps the smaller value first in any case.
std::pair<double, double> EqTabParameters::bandwidthRange(int band) const
{
    const int type = m_filterType[band];
    if (type < 0 || type >= kTypeCount)
        return {0.0, 0.0};
    const QRange& range = kQRanges[type];
    double a = 0.0;
    double b = 0.0;
    if (isShelf(type)) {
        a = shelfSlope(range.maximum);
        b = shelfSlope(range.minimum);
    } else {
        a = octavesFromQ(range.maximum);
        b = octavesFromQ(range.minimum);
    }
    return a <= b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Shelves show their Q field as a slope in dB/Oct and its bandwidth in Oct/dB.
QString EqTabParameters::qSuffix(int band) const
{
    return isShelf(m_filterType[band]) ? QStringLiteral(" dB/Oct") : QStringLiteral(" Q");
}

QString EqTabParameters::bandwidthSuffix(int band) const
{
    return isShelf(m_filterType[band]) ? QStringLiteral(" Oct/dB") : QStringLiteral(" Oc");
}
