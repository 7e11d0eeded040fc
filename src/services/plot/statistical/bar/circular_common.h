// The "circular" and "circular_grouped" bar variants: one thick radial stroke
// per category, growing outward from an inner circle, spread clockwise from
// the top; in the grouped form the categories of each colour group stay
// together with a fixed gap between groups.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::circular_common {

// The whole page; the empty text when there are no bars (as many as both
// labels and values). `show_values` draws the rotated category names,
// `gridlines` the dashed rings at a quarter, half, three quarters and all of
// the largest value; `grouped` gathers the bars by `color_groups` when it has
// one entry per bar.
std::string render(const BarSpec& spec, bool show_values, bool gridlines, bool grouped);

}  // namespace tarn::bar::circular_common
