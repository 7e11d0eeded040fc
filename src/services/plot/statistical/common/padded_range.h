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

// pad = max(largest - smallest, floor) * fraction. Values all one and the
// same number, or no wider apart than `floor`, take the axis of equal values
// about them instead (`equal_values_margin`: a unit, or a twentieth of the
// number where that is more), whose ticks read apart in a few digits rather
// than a width of a few ulps written to fifteen.
PaddedRange padded_range(double smallest, double largest, double floor, double fraction);

}  // namespace tarn::common
