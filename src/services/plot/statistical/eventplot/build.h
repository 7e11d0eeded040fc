// The event plot's entry in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/eventplot/spec.h"

namespace tarn::eventplot {

// "build_eventplot" (family word "eventplot"): reads the request, fills
// `EventplotSpec`, renders and runs the page post-pass (also on the empty
// text of a plot without events). Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
EventplotSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::eventplot
