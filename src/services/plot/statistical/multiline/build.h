// Entry of the multi-series line chart in the function table.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::multiline {

// "build_multiline_chart" (family word "multiline"): several named series over
// one row of labels (`x_labels`, else `labels`), names paired with series by
// position, optional down-sampling on `max_points`, then the page post-pass.
// Never fails: unreadable input renders with defaults (an empty page text).
html::Page build_multiline_chart(chart_input::Request& request);

}  // namespace tarn::multiline
