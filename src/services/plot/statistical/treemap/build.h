// Entry of the treemap family in the function table.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/treemap/spec.h"

namespace tarn::treemap {

// The family entry ("build_treemap", family word "treemap"): reads the
// request, fills `TreemapSpec`, renders and runs the page post-pass. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request (1100 x 520 unless the request says).
TreemapSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::treemap
