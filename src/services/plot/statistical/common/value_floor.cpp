/*
 * Picks the raw or the floored axis top by the data's size in pixels.
 */
#include "services/plot/statistical/common/value_floor.h"

#include <algorithm>
#include <cmath>

namespace tarn::common {

double floored_top(double top, double bottom, double floor, double pixels) {
    const double floored = std::max(top, floor);
    const double magnitude = std::max(std::fabs(top), std::fabs(bottom));
    if (!std::isfinite(floored) || !std::isfinite(bottom) || !(pixels > 0.0) || !std::isfinite(pixels) ||
        !(magnitude > 0.0)) {
        return floored;
    }
    // With floor 1, bottom 0 and 400 pixels, top 0.001 gives 0.4 < 1 and stays; 0.01 gives 4, so
    // 1.
    return magnitude * pixels < floored - bottom ? top : floored;
}

}  // namespace tarn::common
