// The CSS values of each chart theme: what a 3D page's container and canvas
// get, and the shadow every mark of an SVG page gets after its filter.
#pragma once

#include <string_view>

#include "services/plot/statistical/theme/chart_theme.h"

namespace tarn::theme {

struct ThemeStyle {
    ChartTheme::Code code;
    std::string_view canvas_filter;  // 3D pages: the drawing canvas
    std::string_view box_shadow;     // 3D pages: the container
    std::string_view mark_shadow;    // SVG pages: marks and bars
};

// The style record of a theme; nullptr for None (and any code without one).
const ThemeStyle* theme_style(ChartTheme::Code code);

}  // namespace tarn::theme
