#pragma once

#include <cstdint>

// Type of a crossover filter; the value travels as an integer in "XOverEdit<n>filterType"
// and is the index of the crossover page's type combo boxes.
enum XOverFilterType : int32_t
{
    Butterworth6 = 0,
    Bessel6 = 1,
    Butterworth12 = 2,
    Bessel12 = 3,
    LinkwitzRiley12 = 4,
    Butterworth18 = 5,
    Bessel18 = 6,
    Butterworth24 = 7,
    Bessel24 = 8,
    LinkwitzRiley24 = 9,
};
