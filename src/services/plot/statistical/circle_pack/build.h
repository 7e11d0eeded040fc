// Entry of the circle-packing family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/circle_pack/spec.h"

namespace tarn::circle_pack {

// The family entry ("build_circle_pack", family word "circle_pack"): reads the
// request, fills `CirclePackSpec`, renders the variant and runs the page
// post-pass, also on the empty text a renderer gives when it has nothing to
// draw. Never fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: the variant from `variant` (one
// language prefix dropped, "basic" when nothing matches), 700 by 700 unless
// given, labels drawn unless `show_text` is false, padding 2.
CirclePackSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::circle_pack
