// Entry of the bubble family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bubble/spec.h"

namespace tarn::bubble {

// The family entry ("build_bubble", family word "bubble"): reads the request,
// fills `BubbleSpec`, renders it and runs the page post-pass, also on the
// empty text a renderer gives when it has nothing to draw. Never fails.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: the variant and chart theme
// resolved, the data lists taken over (`sizes` else `size`, `categories` else
// the colour groups) and cut to the points LTTB keeps on `y` when
// `max_points` asks for fewer than there are.
BubbleSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::bubble
