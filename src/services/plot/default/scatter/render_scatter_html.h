// The plain scatter page: up to 3,000 points as an SVG picture in the page
// shell, with six tick labels and five grid lines per axis, one circle per
// point (sized by a value when sizes are given), optional point labels, an
// optional dashed regression curve and a legend of the point groups. Larger
// inputs are handed to the canvas scatter page unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::scatter {

struct ScatterSvgInput {
    std::string_view title;
    std::span<const double> x;  // n = min(len x, len y) points are drawn
    std::span<const double> y;
    std::span<const std::string> labels;  // per point, may be shorter
    std::int32_t width = 900;
    std::int32_t height = 540;
    std::vector<hover::HoverSlot> hover;     // slot i for point i
    std::span<const double> sizes;           // per point, may be shorter
    std::span<const std::string> groups;     // group name per point, may be shorter
    std::span<const std::uint32_t> palette;  // empty: the default palette
    std::string_view x_label;
    std::string_view y_label;
    std::uint32_t colour = 0;  // colour of ungrouped points; 0: none
    bool gridlines = false;
    bool show_text = false;
    bool show_regression = false;
    std::string_view regression_type = "linear";
};

// The page; the empty text (no page id taken) when x or y is empty. Never fails.
std::string render_scatter_html(const ScatterSvgInput& in);

}  // namespace tarn::scatter
