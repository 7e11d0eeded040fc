// The gauge family's entry in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/gauge/spec.h"

namespace tarn::gauge {

// "build_gauge" (family word "gauge"): reads the request, fills `GaugeInput`,
// draws the chosen style and runs the page post-pass. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
GaugeInput fill_input(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page of one gauge, before the post-pass.
std::string render_gauge_html(const GaugeInput& input);

}  // namespace tarn::gauge
