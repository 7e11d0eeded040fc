// The ternary scatter entry: one request in, one finished page out.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/scatterternary/spec.h"

namespace tarn::scatterternary {

// The render input of a parsed request, with the defaults for everything missing.
TernarySpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// Never fails: an unreadable request is drawn with defaults (no rows: the
// post-pass of the empty text).
html::Page build(chart_input::Request& request);

}  // namespace tarn::scatterternary
