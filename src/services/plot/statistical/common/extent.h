// The running minimum and maximum of values met one at a time, as the scales
// of point charts (scatter, bubbles) collect them while they walk their
// points. A NaN fails both comparisons, so it never becomes an extreme;
// before any other value the extent is (+inf, -inf).
#pragma once

#include <algorithm>
#include <limits>

namespace tarn::common {

struct Extent {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();

    void add(double v) {
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }

    // hi - lo, but never below `floor`, so that dividing by it stays finite
    // when every value is equal.
    double span(double floor = 1e-9) const { return std::max(hi - lo, floor); }
};

}  // namespace tarn::common
