// The clip shapes of placed charts and pictures as CSS `clip-path` values.
#pragma once

#include <string_view>

namespace tarn::dashboard::html_util {

// "circle", "triangle"/"tri", "diamond", "pentagon"/"pent" and
// "hexagon"/"hex" (exact, case-sensitive) as percentages of the clipped
// block's own box; "" (no clipping) for any other name.
std::string_view clip_path_css(std::string_view name);

}  // namespace tarn::dashboard::html_util
