// The top of a value axis that a family's rule floors: "the axis always spans
// at least 0 to 1" (or a scale at least one unit long), so that a page of small
// or all-zero values still shows an axis of readable ticks. On data far below
// the floor that same rule hides every value: each mark stands within a pixel
// of its baseline and the page reads as empty. There the axis runs to the
// data's own extent instead; ordinary data, and data that are all zero, keep
// the floor. The bar, line, area, lollipop, waterfall, candlestick,
// dumbbell, gantt, radar and Sankey pages call it where their rule applies
// the floor.
#pragma once

namespace tarn::common {

// The axis top for data reaching up to `top` from an axis bottom `bottom`
// (bottom <= top; bars and stems stand on the lower of 0 and the least value),
// drawn `pixels` long, whose rule raises the top to at least `floor`:
// std::max(top, floor), unless the data's largest magnitude, max(|top|,
// |bottom|), is above 0 and under one pixel's worth of the floored span
// (magnitude * pixels < max(top, floor) - bottom); then `top` itself. So the
// marks of data near 1e-9 fill the plot, and the axis still holds its
// baseline. Non-finite arguments, and a plot of no length (a picture too
// small for one), keep the floor's answer.
double floored_top(double top, double bottom, double floor, double pixels);

}  // namespace tarn::common
