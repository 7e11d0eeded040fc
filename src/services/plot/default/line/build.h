// The plain line chart builder of the function table ("build_line_chart").
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::line {

// Reads one series from the request: up to 3,000 values as the SVG line page,
// more as the canvas point page (x = the point index), then the request
// post-pass. Never fails: unreadable input renders with defaults.
html::Page build_line_chart(chart_input::Request& request);

}  // namespace tarn::line
