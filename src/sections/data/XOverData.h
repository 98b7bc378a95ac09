#pragma once

#include <array>

// The four crossover filters: 0 output 1 high-pass, 1 output 1 low-pass, 2 output 2
// high-pass, 3 output 2 low-pass. A high-pass at 19 Hz and a low-pass at 20001 Hz are off.
class XOverData
{
public:
    XOverData();
    void reset();

    int filterType(int i) const { return m_filterType[i]; }
    void setFilterType(int i, int type) { m_filterType[i] = type; }
    int frequency(int i) const { return m_frequency[i]; }
    // Also decides whether the filter is active.
    void setFrequency(int i, int hz);
    bool isSumEnable(int i) const { return m_isSumEnable[i]; }
    void setIsSumEnable(int i, bool on) { m_isSumEnable[i] = on; }

    void copyOutput1ToOutput2();

private:
    std::array<int, 4> m_filterType;
    std::array<int, 4> m_frequency;
    std::array<bool, 4> m_isSumEnable;
};
