#pragma once

#include "sections/data/DelayUnit.h"
#include "sections/data/EqFilterType.h"

#include <QString>
#include <cstdint>
#include <utility>

// Q range of a filter type; outside 0 to 7 both outputs stay as they are.
void qLimits(int type, double* minimum, double* maximum);
// The band's Q after a type change from oldType to newType, in single precision.
float convertQForType(int newType, int oldType, double q);
// Delay between ms and a DelayUnit; any other unit counts as ms.
double msToDelayUnit(double ms, int unit);
double delayUnitToMs(double value, int unit);
// Q of a band N octaves wide between its -3 dB points, and back.
double qFromOctaves(double n);
double octavesFromQ(double q);
// A shelf's slope shown as bandwidth (30 / x); its own inverse.
double shelfSlope(double x);

// One ten-band EQ section as the mixer window shows it: per band frequency, Q (a
// slope for shelves), the type's Q limits, gain, type and on flag; per section the
// selected band, Q or bandwidth display, the delay (ms) and its display unit. Band
// indexes outside 0 to 9 are the caller's fault.
class EqTabParameters
{
public:
    static constexpr int kBandCount = 10;
    static constexpr double kMinimumDelayMs = 0.0f;
    static constexpr double kMaximumDelayMs = 2000.0f;

    EqTabParameters() { reset(); }

    // Every field to its default.
    void reset();

    int selectedBand() const { return m_selectedBand; }
    void setSelectedBand(int band) { m_selectedBand = band; }
    int32_t frequency(int band) const { return m_frequency[band]; }
    void setFrequency(int band, int hz) { m_frequency[band] = hz; }
    bool isBandwidth() const { return m_isBandwidth; }
    void setBandwidthMode(bool on) { m_isBandwidth = on; }
    double qFactor(int band) const { return m_qFactor[band]; }
    void setQFactor(int band, double q) { m_qFactor[band] = q; }
    double qValueMax(int band) const { return m_qValueMax[band]; }
    double qValueMin(int band) const { return m_qValueMin[band]; }
    double dBgain(int band) const { return m_dBgain[band]; }
    void setDBgain(int band, double dB) { m_dBgain[band] = dB; }
    int32_t filterType(int band) const { return m_filterType[band]; }
    // New Q limits, the Q converted for the new type and clamped to them; a type
    // without gain sets the band's gain to 0.
    void setFilterType(int band, int type);
    bool isSumEnable(int band) const { return m_isSumEnable[band]; }
    void setIsSumEnable(int band, bool on) { m_isSumEnable[band] = on; }
    int32_t delayType() const { return m_delayType; }
    void setDelayType(int unit) { m_delayType = unit; }
    double delay() const { return m_delay; }
    // Stores the value converted from unit to ms.
    void setDelay(double value, int unit) { m_delay = delayUnitToMs(value, unit); }

    // The selected band's gain may be edited (Bell and the shelves).
    bool hasGain() const;
    // The band's Q as shown in bandwidth mode, and its inverse (no clamping).
    double bandwidth(int band) const;
    void setBandwidth(int band, double value);
    // The type's Q range in bandwidth terms, smaller end first.
    std::pair<double, double> bandwidthRange(int band) const;
    double bandwidthMinimum() const { return bandwidthRange(m_selectedBand).first; }
    double bandwidthMaximum() const { return bandwidthRange(m_selectedBand).second; }
    QString qSuffix(int band) const;
    QString bandwidthSuffix(int band) const;

    double delayInUnit() const { return msToDelayUnit(m_delay, m_delayType); }
    double minimumDelayInUnit() const { return msToDelayUnit(kMinimumDelayMs, m_delayType); }
    double maximumDelayInUnit() const { return msToDelayUnit(kMaximumDelayMs, m_delayType); }

private:
    int32_t m_selectedBand = 0;
    int32_t m_frequency[kBandCount];
    bool m_isBandwidth = false;
    double m_qFactor[kBandCount];
    double m_qValueMax[kBandCount];
    double m_qValueMin[kBandCount];
    double m_dBgain[kBandCount];
    int32_t m_filterType[kBandCount];
    bool m_isSumEnable[kBandCount];
    int32_t m_delayType = Milliseconds;
    double m_delay = 0.0;
};
