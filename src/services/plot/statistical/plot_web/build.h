// Entry of the web plot in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/plot_web/spec.h"

namespace tarn::plot_web {

// The family entry ("build_plot_web", family word "plot_web"): reads the
// request, fills `PlotWebSpec`, renders the variant and runs the page
// post-pass, also on the empty text of a request with no point. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: 1440 by 580 unless given, mark sizes
// 6 to 38; the groups from `categories` (also when it is empty), else from
// `color_groups`, and one unnamed group when the chosen list is absent or
// empty; the sizes from `sizes` (also when it is empty), else from `size`.
PlotWebSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::plot_web
