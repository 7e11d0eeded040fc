// The request-option steps of the post-pass: options that ask for the same
// decorations as chart methods (legend position, title colour, caption,
// watermark, reference lines, value labels, ...), applied in a fixed order.
#pragma once

#include "services/plot/html/page.h"

namespace tarn::chart_input {
struct ChartOpts;
}

namespace tarn::html {

void apply_kwarg_chains(html::Page& page, const chart_input::ChartOpts& opts);

}  // namespace tarn::html
