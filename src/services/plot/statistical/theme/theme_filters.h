// The two SVG filters of each chart theme: the mark filter (circles, paths,
// polygons, series groups) and the bar filter (rect marks), each written as
// one `filter` element with the given id.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/statistical/theme/chart_theme.h"

namespace tarn::theme {

// Empty for None.
std::string mark_filter(ChartTheme::Code code, std::string_view id);
std::string bar_filter(ChartTheme::Code code, std::string_view id);

// The filters of the lit themes (deluxe, prism, aurora, inferno, frost) and of
// the simple ones (glow, neon, glass, cosmic), appended to `o`.
void lit_mark_filter(std::string& o, ChartTheme::Code code, std::string_view id);
void lit_bar_filter(std::string& o, ChartTheme::Code code, std::string_view id);
void simple_mark_filter(std::string& o, ChartTheme::Code code, std::string_view id);
void simple_bar_filter(std::string& o, ChartTheme::Code code, std::string_view id);

}  // namespace tarn::theme
