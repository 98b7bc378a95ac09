/*
 * Restores the defaults; both inputs share one compressor set, both outputs another, and both RMS
 * limiters a third.
 */
#include "sections/data/CompressorData.h"

namespace {

constexpr CompressorValues kInputDefaults{24.0, 50, 100, 500, 5.0, 0.0};
constexpr CompressorValues kOutputDefaults{42.0, 20, 10, 50, 20.0, 0.0};
constexpr RmsLimiterValues kRmsLimiterDefaults{24.0, 50};

} // namespace

void CompressorData::reset()
{
    input1 = input2 = kInputDefaults;
    output1 = output2 = kOutputDefaults;
    rmsLimiter1 = rmsLimiter2 = kRmsLimiterDefaults;
}
