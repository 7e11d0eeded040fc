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

// The unit a value axis of boxes or violins, padded by `fraction` of it at
// least on each side, measures its pads and floors in: 1 while the values
// fill half the axis or more under that pad, else their own range (values
// near 1e-9), so that their spread fills the axis as a wider one does (a
// unit's pad drew every box flat at one tick). Values no further apart than
// 1e-9 of their size are ties and keep 1.
double spread_unit(double smallest, double largest, double fraction);

// The pad on each side of such an axis: `fraction` of the values' range, at
// least `fraction` of its unit.
double spread_pad(double smallest, double largest, double fraction);

}  // namespace tarn::common
