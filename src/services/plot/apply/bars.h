// Bar shaping drawn in the browser: cuts across every bar, white stripes at
// the value ticks, rounded bar corners; and the camera angles a 3D page
// opens with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

std::string apply_cut_bars(std::string page, std::optional<double> step, std::int32_t gap,
                           std::optional<std::string_view> color);
std::string apply_segment_bars(std::string page);
std::string apply_corner_radius_bars(std::string page, std::string_view radius);
std::string apply_orient3d(std::string page, std::string_view mode);
html::Page apply_orient3d(html::Page page, std::string_view mode);

}  // namespace tarn::apply
