// Recolouring the marks of a finished page: series palettes, one colour for
// every series, colouring by value and by z-score, and the process-wide
// label colours.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

// Series i takes colors[i % n] (low 24 bits) wherever its colour text stands.
std::string apply_palette(std::string page, std::span<const std::uint64_t> colors);
// Every series colour text replaced by `color` (entity-escaped).
std::string apply_color_hex(std::string page, std::string_view color);
// The value-colouring script, with the scale name when one is given.
std::string apply_gradient(std::string page, std::optional<std::string_view> scale);
// Bars coloured blue-white-red by z-score.
std::string apply_zscore_heat(std::string page);
html::Page apply_zscore_heat(html::Page page);
// The process-wide label colours as they stand now.
std::string apply_color_bindings(std::string page);

}  // namespace tarn::apply
