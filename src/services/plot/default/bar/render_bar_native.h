// The compact page for many bars: the page shell around a small SVG skeleton
// (grid, axis line, title, a few category labels, one zero-length rect per
// bar) and a script that sets every bar's length from packed 16-bit values.
// No value axis, no value texts, no hover data: the page stays small for tens
// of thousands of bars.
#pragma once

#include <span>
#include <string_view>

#include "services/plot/canvas_points/native_opts.h"

namespace tarn::bar {

// The renderer of the fast path's bar record. Reads variant ("horizontal"
// exactly turns the bars), width, height, color_hex (0: #636efa) and
// gridlines of the options. One bar per label and value pair; the packed
// series holds every value. Never fails.
NativePage render_bar_family_native(std::string_view title, std::span<const std::string_view> labels,
                                    std::span<const double> values, const records::NativeChartOpts& opts);

}  // namespace tarn::bar
