// What lies behind and inside the marks: page background, a transparent page,
// a dark page with stars, the picture frame and the opacity of data marks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn::apply {

std::string apply_set_bg(std::string page, std::optional<std::string_view> color);
std::string apply_no_background(std::string page);
// Absent colour: "#07090f".
std::string apply_void_bg(std::string page, std::optional<std::string_view> color);
// Absent, empty or "none": "transparent".
std::string apply_set_frame(std::string page, std::optional<std::string_view> color);
// Clamped to 0..1 (NaN passes).
std::string apply_set_opacity(std::string page, double value);

}  // namespace tarn::apply
