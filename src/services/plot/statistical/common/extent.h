// The running minimum and maximum of values met one at a time, as the scales
// of point charts (scatter, bubbles) collect them while they walk their
// points. A NaN fails both comparisons, so it never becomes an extreme;
// before any other value the extent is (+inf, -inf).
#pragma once

#include <algorithm>
#include <cmath>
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

// Half the width of the range that values all equal to `v` are laid over
// (binned, or drawn on an axis): the unit around them, or 1e-9 |v| in all
// where v is too large to hold a half. v stands in the middle, and the
// range's steps read apart in a few decimals.
inline double equal_values_half(double v) { return v + 0.5 != v ? 0.5 : 0.5e-9 * std::fabs(v); }

// How far an axis whose values all equal `v` reaches on each side of it: a
// whole unit, or a twentieth of |v| where that is more, so that its ticks
// read apart in a few digits at any magnitude (an axis a billionth wide
// wrote ticks of a dozen decimals past the picture's edge, or every tick
// alike). Bins keep to the unit about the value (`equal_values_half`).
inline double equal_values_margin(double v) { return std::max(0.5, 0.05 * std::fabs(v)); }

}  // namespace tarn::common
