// Entries of the bar family in the function table.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::bar {

// The family entry ("build_bar", dispatch word "bar"): reads the request,
// chooses the variant and chart theme, fills `BarSpec`, renders and runs the
// page post-pass. Never fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// Plain vertical bars (horizontal when the request's orientation says so,
// drawn natively); 900 x 480 by default; value labels only when show_text is true.
html::Page build_bar_chart(chart_input::Request& request);

// Always horizontal bars; 900 x 500 by default; value labels unless show_text is false.
html::Page build_hbar(chart_input::Request& request);

}  // namespace tarn::bar
