/*
 * Holds type, frequency and active flag of each of the four crossover filters, where setting a
 * frequency also decides whether that filter counts as active.
 */
#include "sections/data/XOverData.h"

namespace {

constexpr int32_t kLowPassHighest = 20000;

} // namespace

void XOverData::reset()
{
    for (int i = 0; i < kFilterCount; ++i) {
        m_filterType[i] = Butterworth6;
        // Even indexes are high-pass filters, so filters 0 and 2 start at 19 Hz and filters 1 and
        // 3 at 20001 Hz.
        m_frequency[i] = isHighPass(i) ? kHighPassOff : kLowPassOff;
        m_isSumEnable[i] = false;
    }
}

void XOverData::setFrequency(int i, int hz)
{
    m_frequency[i] = hz;
    // High-pass: 19 Hz is inactive and 20 Hz is active. Low-pass: 20000 Hz is active and 20001 Hz
    // is inactive, which matches the off frequencies used by reset.
    m_isSumEnable[i] = isHighPass(i) ? hz > kHighPassOff : hz <= kLowPassHighest;
}

void XOverData::copyOutput1ToOutput2()
{
    // The offset of 2 keeps the parity, so high-pass copies to high-pass and low-pass to low-pass.
    for (int i = 0; i < 2; ++i) {
        m_filterType[i + 2] = m_filterType[i];
        m_frequency[i + 2] = m_frequency[i];
        m_isSumEnable[i + 2] = m_isSumEnable[i];
    }
}
