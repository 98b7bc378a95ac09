/*
 * Converts a limiter threshold between dBu, peak volts and watts into a load, and keeps the three
 * in step within bounds set by the model and the load. setModel picks squared current and voltage
 * constants. updateLimits turns those constants and the load into the highest watts, peak volts
 * and dBu and the lowest watts. Each setter clamps its own unit and derives the other two from it.
 * Because the setters clamp against the stored limits, init, reset and setOhm all run updateLimits
 * before they set a threshold.
 */
#include "sections/data/LimiterThresholdCalculator.h"

#include <cmath>

namespace {

constexpr double kReferenceVolts = 0.7746; // 0 dBu
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kLn10 = 2.302585092994046;
constexpr double kMinWattNumerator = 100.0;

constexpr int32_t kSmallModel = 1;
constexpr int32_t kSmallMaxCurrentSquared = 250;
constexpr int32_t kSmallMaxVoltageSquared = 2400;
constexpr int32_t kLargeMaxCurrentSquared = 400;
constexpr int32_t kLargeMaxVoltageSquared = 4800;

} // namespace

double dBuToVpk(double dBu)
{
    // Example: 0 dBu gives 1 × 2 × 0.7746 / 1.4142 ≈ 1.095 Vpk.
    return std::pow(10.0, dBu / 20.0) * 2.0 * kReferenceVolts / kSqrt2;
}

double vpkToDBu(double vpk)
{
    // Dividing by ln 10 makes this a log10, and the formula inverts dBuToVpk: 1.095 Vpk gives 0
    // dBu. A peak of zero gives minus infinity, and a negative peak gives NaN.
    return 20.0 * std::log(vpk * kSqrt2 / kReferenceVolts * 0.5) / kLn10;
}

double vpkToWatt(double vpk, float ohm)
{
    // Sine power from the peak: 40 Vpk into 4 Ω gives 1600 / 8 = 200 W.
    return vpk * vpk / (2.0 * ohm);
}

double wattToVpk(double watt, float ohm)
{
    return std::sqrt(watt * 2.0 * ohm);
}

double minWattForLoad(double ohm)
{
    // At 4 Ω the lowest power is 100 / 8 = 12.5 W.
    return kMinWattNumerator / (2.0 * ohm);
}

LimiterThresholdCalculator::LimiterThresholdCalculator(double dBu, double ohm, int model)
{
    init(dBu, ohm, model);
}

void LimiterThresholdCalculator::init(double dBu, double ohm, int model)
{
    // An unusable load leaves m_ohm unchanged, which in a new object is kDefaultOhm.
    if (isUsableLoad(ohm))
        m_ohm = ohm;
    setModel(model);
    // The model goes first because updateLimits uses its constants, and the limits go before
    // setDBu so the threshold is clamped for this model and load.
    updateLimits();
    setDBu(dBu);
}

void LimiterThresholdCalculator::reset(int model)
{
    m_ohm = kDefaultOhm;
    setModel(model);
    updateLimits();
    setDBu(kDefaultDbu);
}

void LimiterThresholdCalculator::setModel(int model)
{
    // Only model 1 gets the smaller constants; every other value, including unknown ones, gets the
    // larger ones.
    const bool small = model == kSmallModel;
    m_maxCurrentSquared = small ? kSmallMaxCurrentSquared : kLargeMaxCurrentSquared;
    m_maxVoltageSquared = small ? kSmallMaxVoltageSquared : kLargeMaxVoltageSquared;
}

void LimiterThresholdCalculator::setDBu(double dBu)
{
    if (std::isnan(dBu))
        return;
    // Only an upper bound applies here and in setVpk; only setWatt raises a value to m_minWatt.
    m_dBu = dBu >= m_maxDbu ? m_maxDbu : dBu;
    m_vpk = dBuToVpk(m_dBu);
    m_watt = vpkToWatt(m_vpk, float(m_ohm));
}

void LimiterThresholdCalculator::setVpk(double vpk)
{
    if (std::isnan(vpk))
        return;
    m_vpk = vpk >= m_maxVpk ? m_maxVpk : vpk;
    m_dBu = vpkToDBu(m_vpk);
    m_watt = vpkToWatt(m_vpk, float(m_ohm));
}

void LimiterThresholdCalculator::setWatt(double watt)
{
    if (std::isnan(watt))
        return;
    m_watt = watt >= m_maxWatt ? m_maxWatt : watt;
    // The lower bound last: it wins when the lowest power exceeds the highest.
    if (m_minWatt >= m_watt)
        m_watt = m_minWatt;
    m_vpk = wattToVpk(m_watt, float(m_ohm));
    m_dBu = vpkToDBu(m_vpk);
}

void LimiterThresholdCalculator::setOhm(double ohm)
{
    if (!isUsableLoad(ohm))
        return;
    m_ohm = ohm;
    updateLimits();
    // The old peak voltage is clamped again to the new maximum, and dBu and watts are recomputed
    // for the new load.
    setVpk(m_vpk);
}

void LimiterThresholdCalculator::updateLimits()
{
    const double voltageBound = m_maxVoltageSquared / m_ohm;
    const double currentBound = m_maxCurrentSquared * m_ohm;
    // The lower of the two bounds wins. Small model at 4 Ω: min(600, 1000) = 600 W, that is about
    // 69.3 Vpk or 36.0 dBu. Large model at 4 Ω: min(1200, 1600) = 1200 W, that is about 98 Vpk or
    // 39.03 dBu, so the default 39.04 dBu is clamped slightly.
    m_maxWatt = voltageBound <= currentBound ? voltageBound : currentBound;
    m_minWatt = minWattForLoad(m_ohm);
    m_maxVpk = wattToVpk(m_maxWatt, float(m_ohm));
    m_maxDbu = vpkToDBu(m_maxVpk);
}

bool LimiterThresholdCalculator::isUsableLoad(double ohm)
{
    // Rejects zero, negative values, infinities and NaN.
    return std::isfinite(ohm) && ohm > 0.0;
}
