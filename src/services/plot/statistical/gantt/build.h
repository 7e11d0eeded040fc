// The Gantt family's entry in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/gantt/spec.h"

namespace tarn::gantt {

// "build_gantt" (family word "gantt"): reads the request, down-samples long
// inputs, fills `GanttSpec`, renders and runs the page post-pass (also on the
// empty text of a chart without rows). Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
GanttSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::gantt
