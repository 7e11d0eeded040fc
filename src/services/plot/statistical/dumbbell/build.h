// The dumbbell family's entry in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/dumbbell/spec.h"

namespace tarn::dumbbell {

// "build_dumbbell" (family word "dumbbell"): reads the request, down-samples
// long inputs, fills `DumbbellSpec`, renders and runs the page post-pass
// (also on the empty text of a chart without rows). Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
DumbbellSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::dumbbell
