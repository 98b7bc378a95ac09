#pragma once

#include <QAbstractSlider>
#include <cmath>

// The slider position of a value: value times scale, truncated toward zero. The product
// is held to the slider's range first, so that any value a unit reports (huge, infinite
// or not a number) lands on the slider's end instead of overflowing the integer.
inline int toSliderPosition(const QAbstractSlider* slider, double value, double scale)
{
    const double scaled = value * scale;
    if (std::isnan(scaled))
        return slider->minimum();
    if (scaled <= slider->minimum())
        return slider->minimum();
    if (scaled >= slider->maximum())
        return slider->maximum();
    return int(scaled);
}
