// Entry of the density family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde {

// The family entry ("build_kde_chart", family words "kde" and "density"):
// reads the request, groups its values into series, fills `KdeSpec`, renders
// the variant and runs the page post-pass, also over the empty text a
// renderer gives when it has nothing to draw. Never fails: unreadable input
// renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request. The data values are `x` when the
// request has it (even empty), else `values`. Without `categories` they form
// one series "Series"; with them, one series per distinct category in order of
// first appearance, over the first min(categories, values) pairs, and y is
// grouped alike when it has as many values as the data.
KdeSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page of the requested variant (the empty text when its renderer finds
// nothing to draw).
std::string render_kde_html(const KdeSpec& spec);

}  // namespace tarn::kde
