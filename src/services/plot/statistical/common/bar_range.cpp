/*
 * Picks axis bounds that put zero on a tick when values run below it, by trying each split of the
 * intervals.
 */
#include "services/plot/statistical/common/bar_range.h"

#include <cmath>

namespace tarn::common {

BarRange bar_range(double least, double most, double top, int intervals) {
    // The negated comparison also sends NaN down this path.
    if (!(least < 0.0) || !std::isfinite(least) || intervals < 1) return {0.0, top};
    const double high = std::isfinite(most) && most > 0.0 ? most : 0.0;
    if (high == 0.0 || intervals == 1) {
        if (high == 0.0) return {least, 0.0};
        return {least, high};
    }
    double best_step = INFINITY;
    int best_below = 1;
    for (int below = 1; below < intervals; ++below) {
        const double step = std::fmax(-least / below, high / (intervals - below));
        // A tie keeps fewer steps below zero: -10 to 30 in 5 intervals gives step 10 and the axis
        // -10 to 40.
        if (step < best_step) {
            best_step = step;
            best_below = below;
        }
    }
    return {-best_step * best_below, best_step * (intervals - best_below)};
}

double axis_value(double lo, double span, double f) {
    const double v = lo + f * span;
    return std::fabs(v) < 1e-9 * span ? 0.0 : v;
}

}  // namespace tarn::common
