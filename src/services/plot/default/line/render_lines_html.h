// The plain line page: one numeric series over text labels as an SVG picture
// in the page shell, on a y scale from zero, with thinned markers and x labels.
// The polyline carries its values in data-pts and the markers their index,
// value and label, which the shell's page script reads for tooltips and for
// laying the line out again after a rescale.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::line {

struct LinesInput {
    std::string_view title;               // empty: no title
    std::span<const std::string> labels;  // one x label per point
    std::span<const double> values;       // one y value per point
    std::int32_t width = 900;
    std::int32_t height = 480;
    std::vector<hover::HoverSlot> hover;  // slot i belongs to the mark with data-idx i
    std::uint32_t colour = 0;             // line colour 0xRRGGBB; 0: #636efa
    std::string_view x_label;
    std::string_view y_label;
    bool gridlines = false;
    bool show_points = true;
    std::string_view sort_order = "none";
};

// The page, or the empty text (and no page id taken) when fewer than two
// label and value pairs are given. Never fails.
std::string render_lines_html(const LinesInput& in);

}  // namespace tarn::line
