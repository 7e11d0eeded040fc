// Entry of the parallel-categories family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/parcats/spec.h"

namespace tarn::parcats {

// The family entry ("build_parcats", family word "parcats"): reads the
// request, fills `ParcatsSpec`, draws the basic or highlight page and runs
// the page post-pass, also on the empty text drawn when there is nothing to
// draw. Unreadable input renders with defaults; a page larger than memory
// raises std::bad_alloc.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: size 900 by 520 unless given.
ParcatsSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::parcats
