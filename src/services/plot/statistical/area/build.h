// Entry of the area family in the function table ("build_area_chart", family
// word "area").
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/area/spec.h"
#include "services/plot/statistical/area/variant.h"

namespace tarn::area {

// Reads the request, fills `AreaSpec`, draws the variant (one long series of
// the basic, spline and step variants on the canvas page) and runs the page
// post-pass, also on the empty text of a request with nothing to draw. Never
// fails: unreadable input draws with defaults. A page larger than memory can
// hold is the one failure it passes on (std::bad_alloc, MemoryError in Python).
html::Page build(chart_input::Request& request);

// The render input of a parsed request: x labels from `x_labels`, else
// `labels`, else the numbers of `x`; series from `series`, else `values`, else
// `y`, paired with `series_names` (unnamed when none are given); both cut to
// `max_points` together.
AreaSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// The variant a request asks for: `variant`, else "stacked" when `stacked` is
// true, else the default.
AreaVariant::Code variant_of(const chart_input::ChartOpts& opts);

// The page of a variant: the canvas page for one series of more than 3,000
// values in the basic, spline and step variants, else the SVG page (the empty
// text when it has nothing to draw).
std::string render_area_html(const AreaSpec& spec, AreaVariant::Code variant);

}  // namespace tarn::area
