// The value axis of bars that may run below zero, as the plain, grouped and
// stacked bar pages lay it out: bars stand on the zero line, so the axis
// holds 0, and 0 falls on one of its ticks, which are equal steps from the
// bottom of the plot to its top.
#pragma once

namespace tarn::common {

struct BarRange {
    double lo = 0.0;  // value at the bottom (left edge) of the plot
    double hi = 1.0;  // value at the top (right edge)

    bool below_zero() const { return lo < 0.0; }
    double span() const { return hi - lo; }
};

// The axis for bars whose least value is `least` and whose axis top without
// negatives would be `top` (the page's own rule, at least 1). No negative
// value (`least` not below 0, or NaN): {0, top}, the page as it always was.
// Otherwise `intervals` equal steps, k of them below zero and the rest above,
// k chosen for the shortest step that still holds both `least` and the largest
// value `most` (a page of only negative values ends at 0). Infinite values
// are not on the axis: pass the finite extremes.
BarRange bar_range(double least, double most, double top, int intervals);

// The value a fraction f along an axis from lo, `span` long: 0 where it
// falls within rounding of 0, so that the tick there reads 0, not -0.00 (the
// page scripts' copy is the picture kit's twAxisValue).
double axis_value(double lo, double span, double f);

}  // namespace tarn::common
