// The canvas scatter page: plain scatter inputs of more than 3,000 points drawn
// by a page script on a canvas, from one packed point list per group of
// points, with group colours, a legend that switches groups off and on, an
// optional regression curve, the point count and a nearest-point tooltip.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/canvas_points/canvas_points_page.h"
#include "services/plot/canvas_points/native_opts.h"

namespace tarn::scatter {

struct ScatterCanvasInput {
    std::string_view title;
    std::span<const double> x;  // n = min(len x, len y) points are drawn
    std::span<const double> y;
    std::span<const std::string_view> categories;  // group name of each point; empty: one group
    std::span<const std::uint32_t> palette;        // group colours; empty: the default palette
    std::string_view x_label;
    std::string_view y_label;
    std::uint32_t colour = 0;  // colour of the single group; 0: unset
    std::int32_t width = 900;
    std::int32_t height = 540;
    bool gridlines = false;
    bool show_regression = false;
    std::string_view regression_type = "linear";
};

// Always writes a page; the extents come from the whole x and y lists.
NativePage render_scatter_canvas_html_id(const ScatterCanvasInput& in);

// The renderer of the fast path's scatter and bubble records: the record's
// categories, axis titles, colour, size, grid and regression, the default
// palette; the variant is not read.
NativePage render_scatter_family_native_id(std::string_view title, std::span<const double> x, std::span<const double> y,
                                           const records::NativeChartOpts& opts);

}  // namespace tarn::scatter
