#include "sections/data/XOverData.h"

XOverData::XOverData()
{
    reset();
}

void XOverData::reset()
{
    m_filterType = {0, 0, 0, 0};
    m_frequency = {19, 20001, 19, 20001};
    m_isSumEnable = {false, false, false, false};
}

void XOverData::setFrequency(int i, int hz)
{
    m_frequency[i] = hz;
    const bool highPass = i == 0 || i == 2;
    m_isSumEnable[i] = highPass ? hz > 19 : hz <= 20000;
}

void XOverData::copyOutput1ToOutput2()
{
    for (int i = 0; i < 2; ++i) {
        m_filterType[i + 2] = m_filterType[i];
        m_frequency[i + 2] = m_frequency[i];
        m_isSumEnable[i + 2] = m_isSumEnable[i];
    }
}
