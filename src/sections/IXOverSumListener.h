#pragma once

#include <QVector>

// Hears the combined crossover response of each output (high-pass and low-pass in
// series), in dB on the common frequency grid, each time the crossover plot recomputes it.
class IXOverSumListener
{
public:
    virtual void onOutput1XOverSumChanged(const QVector<double>& curve) = 0;
    virtual void onOutput2XOverSumChanged(const QVector<double>& curve) = 0;

protected:
    ~IXOverSumListener() = default;
};
