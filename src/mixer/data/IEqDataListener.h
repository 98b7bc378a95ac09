#pragma once

// One EQ tab: ten bands numbered 0 to 9. send asks the tab to send the value on.
class IEqDataListener
{
public:
    virtual void setFilterType(int band, int type, bool send) = 0;
    virtual void setFrequency(int band, double hz, bool send) = 0;
    virtual void setQFactor(int band, double q, bool send) = 0;
    virtual void setDBgain(int band, double dB, bool send) = 0;
    virtual void setFrequencyAndDBgain(int band, double hz, double dB, bool send) = 0;
    virtual void setIsSumEnable(int band, bool on, bool send) = 0;
    virtual void selectBand(int band) = 0;
    // unit is a DelayUnit; 0 is ms.
    virtual void setDelay(double value, int unit, bool send) = 0;
    virtual void setDelayType(int unit) = 0;
    virtual void setBandwidthMode(bool on) = 0;
    virtual void setTracerTextChecked(bool checked) = 0;
    virtual ~IEqDataListener() = default;
};
