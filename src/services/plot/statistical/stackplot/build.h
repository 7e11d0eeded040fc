// Entry of the stackplot family in the function table ("build_stackplot",
// family word "stackplot").
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/stackplot/spec.h"

namespace tarn::stackplot {

// Reads the request, fills `StackplotSpec`, draws the variant and runs the page
// post-pass, also on the empty text of a request with nothing to draw. Never
// fails: unreadable input draws with defaults. A page larger than memory can
// hold is the one failure it passes on (std::bad_alloc, MemoryError in Python).
html::Page build(chart_input::Request& request);

// The render input of a parsed request: x labels from `x_labels`, else
// `labels` (numbers of `x` are not labels here); series from `series` alone,
// paired with `series_names` or named "Series 1", "Series 2", ...; both cut to
// `max_points` together; the variant from `variant`.
StackplotSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::stackplot
