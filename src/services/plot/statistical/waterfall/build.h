// The waterfall family's entry in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/waterfall/spec.h"

namespace tarn::waterfall {

// "build_waterfall" (family word "waterfall"): reads the request, fills
// `WaterfallSpec`, renders and runs the page post-pass without orientation
// rotation (also on the empty text of a waterfall without bars). The
// horizontal layout comes from the variant word alone.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
WaterfallSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::waterfall
