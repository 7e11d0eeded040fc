// Entry of the pulse family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/pulse/spec.h"

namespace tarn::pulse {

// The family entry ("build_pulse", family word "pulse"): reads the request,
// fills `PulseSpec`, renders the variant and runs the page post-pass, also on
// the empty text of a request with neither labels nor values. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: 560 by 560 unless given, inner
// radius 60, labels shown.
PulseSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::pulse
