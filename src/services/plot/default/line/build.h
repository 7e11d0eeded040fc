// The plain line chart builder of the function table ("build_line_chart").
#pragma once

#include <string>
#include <string_view>

namespace tarn::line {

// Reads one series from the request: up to 3,000 values as the SVG line page,
// more as the canvas point page (x = the point index), then the request
// post-pass. Never fails: unreadable input renders with defaults.
std::string build_line_chart(std::string_view request);

}  // namespace tarn::line
