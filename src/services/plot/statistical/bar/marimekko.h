// The "marimekko" bar variant: a mosaic of columns whose widths follow a width
// per category and whose stacked segments show each series' share of the
// column total, so every column reaches the top of the plot.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::marimekko {

// The whole page; the empty text when there are no labels or no series.
// `widths` counts only when it has one entry per label (else equal columns);
// the request's hover slots are not used.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::marimekko
