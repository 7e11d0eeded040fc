// Entry of the lollipop family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/lollipop/spec.h"
#include "services/plot/statistical/lollipop/variant.h"

namespace tarn::lollipop {

// The family entry ("build_lollipop_chart", family word "lollipop"): reads the
// request, down-samples long inputs, fills `LollipopSpec`, renders the variant
// and runs the page post-pass for families that lay out their own drawing,
// also on the empty text a renderer gives when it has nothing to draw. Never
// fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: `max_points` down-samples the values
// (and the labels and groups that cover them) by largest triangles; the
// variant comes from `variant`, or from a horizontal `orientation` when no
// variant is named.
LollipopSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The page of the render input's variant (the empty text when there is no mark).
std::string render_lollipop_html(const LollipopSpec& spec);

}  // namespace tarn::lollipop
