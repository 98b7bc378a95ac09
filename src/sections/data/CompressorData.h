#pragma once

#include <cstdint>

// One compressor: threshold and gain in dB, times in ms.
struct CompressorValues
{
    double treshold = 0.0;
    int32_t attackTime = 0;
    int32_t holdTime = 0;
    int32_t releaseTime = 0;
    double ratio = 0.0;
    double dBgain = 0.0;
};

// One input RMS limiter: level in dB, release in ms.
struct RmsLimiterValues
{
    double levelControl = 0.0;
    int32_t releaseTime = 0;
};

// The compressors of Input1, Input2, Output1 and Output2 and the RMS limiters of the
// two inputs. Built with the defaults.
struct CompressorData
{
    CompressorData() { reset(); }

    // Input compressors 24 dB, 50 / 100 / 500 ms, ratio 5; output compressors 42 dB,
    // 20 / 10 / 50 ms, ratio 20; gains 0 dB; RMS limiters 24 dB and 50 ms.
    void reset();

    CompressorValues input1;
    CompressorValues input2;
    CompressorValues output1;
    CompressorValues output2;
    RmsLimiterValues rmsLimiter1;
    RmsLimiterValues rmsLimiter2;
};
