// The drawing and interaction code of the canvas scatter page, written after
// the page's data part (cv, ctx, tip, pL, pT, pW, pH, W, H, minX, minY, rX,
// rY, N, hidden, GD, GDD, GC, GN, GL).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/default/scatter/reg_curve.h"

namespace tarn::scatter {

// What the code has written in while the page is written.
struct CanvasScatterScript {
    std::string_view title;
    std::string_view x_label;
    std::string_view y_label;
    std::int64_t plot_width = 0;                 // pW: the legend stands right of the plot
    std::size_t points = 0;                      // the count "n=" shows
    std::span<const std::string> group_colours;  // grouped mode: one "#rrggbb" per group name
    bool grouped = false;
    const std::optional<CurvePoints>* curve = nullptr;
    // Decimals of the values below 1000 on each axis (ticks and tooltip), as
    // kit::decimals_apart gives them for the axis's tick step.
    int x_decimals = 2;
    int y_decimals = 2;
};

void put_canvas_scatter_script(std::string& page, const CanvasScatterScript& s);

}  // namespace tarn::scatter
