// Entry of the circos family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/circos/spec.h"

namespace tarn::circos {

// The family entry ("build_circos", family word "circos"): reads the request,
// fills `CircosSpec`, renders and runs the page post-pass, also on the empty
// text of a request without labels. Never fails. Every variant word draws the
// same page.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: the k-th series paired with the k-th
// of `series_names` (empty names without them) while both last; 960 by 960
// unless given.
CircosSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page (the empty text without labels).
std::string render_circos_html(const CircosSpec& spec);

}  // namespace tarn::circos
