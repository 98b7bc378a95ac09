#pragma once

#include <cstdint>

// Type of an EQ band; the value travels as an integer in "<tab>Edit<n>filterType" and
// is the index of the EQ tab's type combo box. For the shelves the band's Q field
// holds a slope in dB per octave.
enum EqFilterType : int32_t
{
    Bell = 0,
    Notch = 1,
    AllPass = 2,
    LowShelf = 3,
    HighShelf = 4,
    BandPass = 5,
    HighPass = 6,
    LowPass = 7,
};
