#pragma once

#include <cstdint>

// Threshold conversions of an output peak limiter. The power conversions take the
// load in single precision.
double dBuToVpk(double dBu);
double vpkToDBu(double vpk);
double vpkToWatt(double vpk, float ohm);
double wattToVpk(double watt, float ohm);
double minWattForLoad(double ohm);

// The peak limiter of one output: its threshold kept consistent in dBu, peak volts
// and watts into the load, bounded by what the model delivers into that load, and its
// release time. Model 1 (ZOR-ONE) has its own limits, any other model those of the
// larger model.
//
// A load of zero or below (or not a number) is ignored, and so are thresholds that
// are not numbers: the record never divides by zero or holds a NaN.
class LimiterThresholdCalculator
{
public:
    static constexpr double kDefaultOhm = 4.0;
    static constexpr double kDefaultDbu = 39.04;
    static constexpr int32_t kDefaultReleaseTime = 50;

    LimiterThresholdCalculator(double dBu, double ohm, int model);

    // As the constructor, but the release time stays.
    void init(double dBu, double ohm, int model);
    // Default load and threshold with the model's limits; the release time stays.
    void reset(int model);
    // The model's constants only; the limits follow at the next setOhm, reset or init.
    void setModel(int model);

    void setDBu(double dBu);
    void setVpk(double vpk);
    void setWatt(double watt);
    // New load: new limits, the peak voltage kept (clamped to the new maximum).
    void setOhm(double ohm);
    void setReleaseTime(int ms) { m_releaseTime = ms; }
    void updateLimits();

    double dBu() const { return m_dBu; }
    double maxDbu() const { return m_maxDbu; }
    double vpk() const { return m_vpk; }
    double maxVpk() const { return m_maxVpk; }
    double watt() const { return m_watt; }
    double maxWatt() const { return m_maxWatt; }
    double minWatt() const { return m_minWatt; }
    double ohm() const { return m_ohm; }
    int releaseTime() const { return m_releaseTime; }

private:
    static bool isUsableLoad(double ohm);

    int32_t m_maxCurrentSquared = 0;
    int32_t m_maxVoltageSquared = 0;
    double m_dBu = 0.0;
    double m_vpk = 0.0;
    double m_watt = 0.0;
    double m_ohm = kDefaultOhm;
    int32_t m_releaseTime = kDefaultReleaseTime;
    double m_maxDbu = 0.0;
    double m_maxVpk = 0.0;
    double m_maxWatt = 0.0;
    double m_minWatt = 0.0;
};
