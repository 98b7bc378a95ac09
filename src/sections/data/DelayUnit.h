#pragma once

#include <cstdint>

// Unit in which an EQ section's delay is shown (the delay is kept in ms); the value
// travels as an integer in "<tab>DelayType" and is the index of the unit combo box.
// Distances are the path sound travels in the delay at 343.26 m/s.
enum DelayUnit : int32_t
{
    Milliseconds = 0,
    Seconds = 1,
    Feet = 2,
    Inches = 3,
    Meters = 4,
    Mils = 5,
    Millimeters = 6,
};
