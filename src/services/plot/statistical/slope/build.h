// The slope family's entry in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope {

// "build_slope" (family word "slope"): reads the request, fills `SlopeSpec`,
// renders and runs the page post-pass (also on the empty text of a chart
// without rows). Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
SlopeSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::slope
