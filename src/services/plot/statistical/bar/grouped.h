// The "grouped" bar variant: the request's series side by side within each
// category, drawn by the grouped and stacked bar renderer.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"
#include "services/plot/statistical/grouped_bar/spec.h"

namespace tarn::bar::grouped {

// The page of `grouped_bar::render_grouped_bar_html` for these series.
std::string render(const BarSpec& spec);

// The renderer's input for the request's series, stacked or side by side: the
// fields pass unchanged (size, legend position and orientation included),
// value labels from 16 pixels.
grouped_bar::GroupedBarSpec series_spec(const BarSpec& spec, bool stacked);

}  // namespace tarn::bar::grouped
