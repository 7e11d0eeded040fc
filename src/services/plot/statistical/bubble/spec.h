// The render input of every bubble renderer: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request, or cut to the points kept by `max_points`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/bubble/variant.h"
#include "services/plot/statistical/theme/chart_theme.h"

namespace tarn::bubble {

struct BubbleSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";  // "asc"/"ascending" draw the largest bubble last
    std::vector<hover::HoverSlot> hover;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> sizes;  // signed; radii follow the absolute value
    std::vector<std::string> categories;
    std::vector<std::string> x_categories;
    std::vector<std::string> y_categories;
    std::vector<std::string> labels;
    std::vector<double> color_values;
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    std::string colorscale;
    double min_size = 4.0;  // radius of the smallest absolute size, pixels
    double max_size = 40.0;
    double stroke_width = 1.5;
    std::int32_t width = 900;
    std::int32_t height = 500;
    std::uint32_t color_hex = 0;  // 0: not given
    std::uint32_t color_low = 0x636efa;
    std::uint32_t color_high = 0xf43f5e;
    theme::ChartTheme::Code theme = theme::ChartTheme::None;
    BubbleVariant::Code variant = BubbleVariant::Basic;
    bool gridlines = false;
};

}  // namespace tarn::bubble
