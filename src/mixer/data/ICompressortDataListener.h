/*
 * Receives each compressor and RMS limiter value of the unit shown, one callback per parameter,
 * plus the inherited link callbacks. Thresholds, dB gains and limiter levels arrive as doubles in
 * decibels, attack, hold and release times as whole milliseconds, and the ratio as a plain double.
 */
#pragma once

#include "mixer/data/ILinkListener.h"

// The compressors of Input1, Input2, Output1, Output2 and the input RMS limiters.
class ICompressortDataListener : public ILinkListener
{
public:
    // Input 1 compressor: threshold, attack, hold, release, ratio and gain, in that order. The
    // other three compressors repeat the same six callbacks.
    virtual void onInput1CompressorThresholdChanged(double dB) = 0;
    virtual void onInput1CompressorAttackTimeChanged(int ms) = 0;
    virtual void onInput1CompressorHoldTimeChanged(int ms) = 0;
    virtual void onInput1CompressorReleaseTimeChanged(int ms) = 0;
    virtual void onInput1CompressorRatioChanged(double ratio) = 0;
    virtual void onInput1CompressorDBgainChanged(double dB) = 0;
    virtual void onInput2CompressorThresholdChanged(double dB) = 0;
    virtual void onInput2CompressorAttackTimeChanged(int ms) = 0;
    virtual void onInput2CompressorHoldTimeChanged(int ms) = 0;
    virtual void onInput2CompressorReleaseTimeChanged(int ms) = 0;
    virtual void onInput2CompressorRatioChanged(double ratio) = 0;
    virtual void onInput2CompressorDBgainChanged(double dB) = 0;
    virtual void onOutput1CompressorThresholdChanged(double dB) = 0;
    virtual void onOutput1CompressorAttackTimeChanged(int ms) = 0;
    virtual void onOutput1CompressorHoldTimeChanged(int ms) = 0;
    virtual void onOutput1CompressorReleaseTimeChanged(int ms) = 0;
    virtual void onOutput1CompressorRatioChanged(double ratio) = 0;
    virtual void onOutput1CompressorDBgainChanged(double dB) = 0;
    virtual void onOutput2CompressorThresholdChanged(double dB) = 0;
    virtual void onOutput2CompressorAttackTimeChanged(int ms) = 0;
    virtual void onOutput2CompressorHoldTimeChanged(int ms) = 0;
    virtual void onOutput2CompressorReleaseTimeChanged(int ms) = 0;
    virtual void onOutput2CompressorRatioChanged(double ratio) = 0;
    virtual void onOutput2CompressorDBgainChanged(double dB) = 0;
    // Only the two inputs have RMS limiter callbacks, each with a level and a release time but no
    // attack, hold or ratio.
    virtual void onInput1RMSLimiterLevelControlChanged(double dB) = 0;
    virtual void onInput1RMSLimiterReleaseTimeChanged(int ms) = 0;
    virtual void onInput2RMSLimiterLevelControlChanged(double dB) = 0;
    virtual void onInput2RMSLimiterReleaseTimeChanged(int ms) = 0;
    // The destructor is public and virtual, unlike ILinkListener's protected one, so a listener
    // can be deleted through this interface.
    virtual ~ICompressortDataListener() = default;
};
