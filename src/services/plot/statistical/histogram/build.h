// Entry of the histogram family in the function table.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram {

// The family entry ("build_histogram", family words "hist" and "histogram"):
// reads the request, resolves the variant (a horizontal orientation turns
// "basic" into "horizontal") and the chart theme, fills `HistogramSpec`,
// renders and runs the page post-pass. Never fails: unreadable input renders
// with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request.
HistogramSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page of a render input, by exactly one renderer: the deluxe theme's renderer
// for every variant under that theme, else the variant's own (a basic request
// with a second series goes to the overlay renderer). The empty text when the
// renderer finds nothing to draw.
void render_histogram_html(std::string& page, const HistogramSpec& spec);

}  // namespace tarn::histogram
