// Lighting effects and textures made of SVG filter or pattern definitions and
// style rules: glow, bloom, a shadow under the chart, outlines, and a pattern
// laid over every filled mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

inline constexpr std::string_view ACCENT = "#6366f1";
inline constexpr std::string_view DEFAULT_SHADOW = "rgba(0,0,0,.35)";

std::string apply_glow(std::string page, std::string_view color);
html::Page apply_glow(html::Page page, std::string_view color);
std::string apply_neon_bloom(std::string page, std::string_view color);
std::string apply_shadow(std::string page, std::int32_t blur, std::string_view color);
html::Page apply_shadow(html::Page page, std::int32_t blur, std::string_view color);
std::string apply_outline(std::string page, std::string_view color, double width);
html::Page apply_outline(html::Page page, std::string_view color, double width);
std::string apply_pattern_overlay(std::string page, std::string_view pattern, double opacity);

// `fragment` right after the `>` of the first `<svg` tag of the page itself
// (embedded documents are not touched); unchanged without one.
std::string insert_after_svg_open_here(std::string page, std::string_view fragment);
html::Page insert_after_svg_open_here(html::Page page, std::string_view fragment);

}  // namespace tarn::apply
