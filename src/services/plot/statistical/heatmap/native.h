// The fast page of large heatmaps handed over as arrays: an SVG grid of grey
// cells that a script colours in the browser from packed 16-bit values, with
// at most ten row labels and no tooltips, colour bar or variants.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "services/records/fast_route_records.h"

namespace tarn::heatmap {

// The renderer of the fast-path record "build_heatmap". Reads width, height
// and cols of the options; values fill the grid row by row, cols to a row
// (one column when cols is below 2). Never fails.
std::string render_heatmap_family_native(std::string_view title, std::span<const std::string_view> labels,
                                         std::span<const double> values, const records::NativeChartOpts& opts);

}  // namespace tarn::heatmap
