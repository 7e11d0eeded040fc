// Entry of the radar family in the function table, and the radar renderer.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/radar/spec.h"

namespace tarn::radar {

// The family entry ("build_radar_chart", family words "radar" and "polar"):
// reads the request, fills `RadarSpec`, renders the variant and runs the page
// post-pass, also on the empty text drawn when there is nothing to draw.
// Unreadable input renders with defaults; a page larger than memory raises
// std::bad_alloc.
html::Page build(chart_input::Request& request);

// The render input of a parsed request: series paired with `series_names`
// (dropped past the shorter list; empty names without the key), size 700 by
// 560 and fill opacity 50 unless given (the low byte of the request's value).
RadarSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts);

// A picture asks for one corner per axis and series: above this many the
// page is the empty text and one notice goes to standard error.
inline constexpr std::uint64_t MAX_CORNERS = 1'000'000;

// The page of the record: the seven polygon variants drawn here on the shared
// grid, the band and petal pages by their renderers; the empty text with
// fewer than three axes or no series.
std::string render_radar_html(const RadarSpec& spec);

}  // namespace tarn::radar
