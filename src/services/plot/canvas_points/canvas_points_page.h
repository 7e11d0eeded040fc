// The canvas point page: one long x/y series drawn by a page script on an HTML
// canvas from packed 16-bit pixel offsets, as a line strip or as dots, with
// ticks, optional grid lines, wheel, drag and pinch zoom and pan (up to 200x),
// a nearest-point tooltip and the live delta hook.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/canvas_points/native_opts.h"

namespace tarn::canvas_points {

struct CanvasPointsOpts {
    std::string_view title;
    std::string_view x_label;
    std::string_view y_label;
    std::int32_t width = 900;
    std::int32_t height = 500;
    std::int32_t mode = 1;  // 1: a line strip in input order; anything else: one dot per point
    std::uint32_t color = 0x636efa;
    bool gridlines = false;
    // Point i of a line stands at x = i: the canvas then carries its plot box
    // (`data-tw`) and its value range bottom to top (`data-vr`), and the page
    // carries every value whole (`whole_values`) instead of packed points: it
    // draws from them and publishes them on the canvas (`twValues`) for the
    // overlays.
    bool carries_values = false;
};

// Pairs the first min(len xs, len ys) points; the extents come from the whole
// lists. Always writes a page, whatever the input and sizes.
NativePage render_canvas_points_html_id(const CanvasPointsOpts& opts, std::span<const double> xs,
                                        std::span<const double> ys);

// The renderer of the fast path's line and area records: a line strip in the
// record's colour (#636efa when none was given), size, axis titles and grid;
// a line whose points stand at their indices (a list of values) carries its
// values for the overlays.
NativePage render_line_family_native_id(std::string_view title, std::span<const double> xs, std::span<const double> ys,
                                        const records::NativeChartOpts& opts);

}  // namespace tarn::canvas_points
