// Entry of the ridgeline family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/ridgeline/spec.h"

namespace tarn::ridgeline {

// The family entry ("build_ridgeline_chart", family word "ridgeline"): reads
// the request, fills `RidgelineSpec`, renders the variant and runs the page
// post-pass, also over the empty text of a request with no usable value.
// Never fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: values with their categories (the
// labels when there are no categories), the picture 900 by 520 unless given,
// 60 grid points, overlap 0.5 and the fixed fill alpha 56 (the request's
// fill_opacity is not read by this family).
RidgelineSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page of the requested variant: the data prepared once (with the spaced
// layout for the spaced variant), then drawn; the empty text when no pair of a
// value and a category is usable.
std::string render_ridgeline_html(const RidgelineSpec& spec);

}  // namespace tarn::ridgeline
