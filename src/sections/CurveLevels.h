#pragma once

#include <QVector>

namespace CurveLevels {

// An infinite level (a notch exactly on a grid point) becomes a large finite one, so the
// plot never gets infinite pixel coordinates and sums stay defined.
void makeFinite(QVector<double>& curve);

} // namespace CurveLevels
