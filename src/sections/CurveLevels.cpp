/*
 * Replaces each infinite level in the curve by plus or minus 1000 and leaves finite values
 * unchanged.
 */
#include "sections/CurveLevels.h"

#include <cmath>

namespace CurveLevels {

void makeFinite(QVector<double>& curve)
{
    constexpr double kLimit = 1000.0;
    for (double& level : curve) {
        if (std::isinf(level))
            level = level > 0 ? kLimit : -kLimit;
    }
}

} // namespace CurveLevels
