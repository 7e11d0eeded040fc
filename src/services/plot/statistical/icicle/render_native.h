// The lean icicle page for large hierarchies, taken by the fast call path for
// `build_icicle` above 500 values: the basic icicle's rectangles with nothing
// per node but the index, the values packed once as 16-bit integers, and a
// script that colours the cells from them and can recolour them later.
#pragma once

#include <span>
#include <string_view>

#include "services/plot/canvas_points/native_opts.h"

namespace tarn::icicle {

struct NativeIciclePage {
    std::string page;
    std::uint64_t id = 0;
    double lo = 0;     // the value coloured rgb(49,54,149)
    double range = 1;  // lo + range is coloured rgb(165,0,38)
};

// Reads width and height of the options. Never fails.
NativeIciclePage render_icicle_family_native(std::string_view title, std::span<const std::string_view> labels,
                                             std::span<const std::string_view> parents, std::span<const double> values,
                                             const records::NativeChartOpts& opts);

}  // namespace tarn::icicle
