// Entry of the sunburst family in the function table.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/sunburst/spec.h"

namespace tarn::sunburst {

// The family entry ("build_sunburst", family word "sunburst"): reads the
// request, fills `SunburstSpec`, renders and runs the page post-pass. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request (700 x 700 unless the request says).
SunburstSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::sunburst
