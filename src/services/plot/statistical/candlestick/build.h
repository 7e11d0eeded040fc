// Entry of the candlestick family in the function table.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick {

// The family entry ("build_candlestick", family word "candlestick"): reads the
// request, thins long series, fills `CandlestickSpec`, renders the variant and
// runs the page post-pass, also over the empty text of a request without
// candles. Never fails: unreadable input renders with defaults.
html::Page build(chart_input::Request& request);

// The render input of a parsed request. With `max_points` present, above 0
// and below the number of closes, the closes are thinned by LTTB and every
// other list that covers them is cut to the same positions (a shorter list is
// left whole). Size 1100 by 500 unless given; grid lines when asked for or
// when the thread's default is on.
CandlestickSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

}  // namespace tarn::candlestick
