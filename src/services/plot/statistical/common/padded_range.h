// The padded value range of a density chart: the data range widened on both
// sides, so the tails of the curves have room. The density and ridgeline
// families lay their grids and x axes over it.
#pragma once

namespace tarn::common {

struct PaddedRange {
    double lo = 0.0;    // smallest value less the pad
    double hi = 0.0;    // largest value plus the pad
    double span = 0.0;  // (largest + pad) - lo
};

// pad = max(largest - smallest, floor) * fraction. When every value is one
// and the same number so large that the pad is lost in its sums (the span
// comes out 0: a magnitude of 2048 or more against a floor of 1e-12), the
// floor is taken relative to that number, floor * |smallest|, so the range
// keeps a width and the positions over it stay numbers. Any other range keeps
// the plain floor.
PaddedRange padded_range(double smallest, double largest, double floor, double fraction);

// The same range for a value axis with ticks (the density and ridgeline x
// axes, a scatter's axes): values no wider apart than `floor` (one value, or
// every value the same) are padded by |smallest| * fraction (by `fraction`
// about zero), so the axis keeps a width its ticks show in a few digits
// about the value, rather than a width of a few ulps written to fifteen;
// any other range as `padded_range` pads it.
PaddedRange padded_axis(double smallest, double largest, double floor, double fraction);

}  // namespace tarn::common
