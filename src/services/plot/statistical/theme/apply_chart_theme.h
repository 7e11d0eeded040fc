// The chart theme named by a request's `theme` option, applied to a finished
// page: SVG filters, a wrapper class and a style block on ordinary chart pages;
// a glow on the container and a filter on the canvas of 3D pages.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::theme {

// The attribute of a group in which a renderer gathers its marks: the theme
// lays its mark filter once on that group, and on none of the marks inside.
inline constexpr std::string_view MARKS_GROUP = "data-tw-marks";

// An unknown, empty or "none" theme name leaves the page unchanged; so does
// every edit whose anchor the page lacks. Edits the top page only (embedded
// documents keep their own look). Never fails.
std::string apply_chart_theme(std::string page, std::string_view name);
void apply_chart_theme(html::Page& page, std::string_view name);

}  // namespace tarn::theme
