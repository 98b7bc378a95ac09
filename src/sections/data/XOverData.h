#pragma once

#include "sections/data/XOverFilterType.h"

#include <cstdint>

// The four crossover filters: 0 output 1 high-pass, 1 output 1 low-pass, 2 output 2
// high-pass, 3 output 2 low-pass. A filter is off at 19 Hz (high-pass) or 20001 Hz
// (low-pass). Filter indexes outside 0 to 3 are the caller's fault.
class XOverData
{
public:
    static constexpr int kFilterCount = 4;
    static constexpr int32_t kHighPassOff = 19;
    static constexpr int32_t kLowPassOff = 20001;

    XOverData() { reset(); }

    // Types 0, every filter at its off frequency and inactive.
    void reset();

    int32_t filterType(int i) const { return m_filterType[i]; }
    void setFilterType(int i, int type) { m_filterType[i] = type; }
    int32_t frequency(int i) const { return m_frequency[i]; }
    // Stores the frequency; the filter is active inside the audio band
    // (high-pass above 19 Hz, low-pass at or below 20000 Hz).
    void setFrequency(int i, int hz);
    bool isSumEnable(int i) const { return m_isSumEnable[i]; }
    void setIsSumEnable(int i, bool on) { m_isSumEnable[i] = on; }

    // Filters 0 and 1 onto filters 2 and 3.
    void copyOutput1ToOutput2();

    static bool isHighPass(int i) { return i % 2 == 0; }

private:
    int32_t m_filterType[kFilterCount];
    int32_t m_frequency[kFilterCount];
    bool m_isSumEnable[kFilterCount];
};
