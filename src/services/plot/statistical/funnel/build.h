// The funnel family's entry in the function table.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/funnel/spec.h"

namespace tarn::funnel {

// "build_funnel" (family word "funnel"): reads the request, resolves the
// variant, fills `FunnelSpec`, renders and runs the page post-pass (also on
// the empty text of a funnel with nothing to draw). Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
FunnelSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::funnel
