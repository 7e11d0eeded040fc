// Emphasis and dimming: one mark recoloured with a glow, marks dimmed by
// label, by position or by value against a threshold, and marks desaturated.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

inline constexpr std::string_view HIGHLIGHT_COLOR = "#f59e0b";

// A style rule for the marks whose data-idx is `index`.
std::string apply_highlight(std::string page, std::uint64_t index, std::string_view color);
html::Page apply_highlight(html::Page page, std::uint64_t index, std::string_view color);
// `dim` held to 0..1 (NaN stays NaN).
std::string apply_highlight_group(std::string page, std::span<const std::string> labels, double dim);
// `opacity` absent: 0.2; held to 0..1 (NaN stays NaN).
std::string apply_dim_others(std::string page, std::span<const std::uint64_t> keep, std::optional<double> opacity);
// `indices` absent: every mark. `factor` held to 0..1 (NaN stays NaN).
std::string apply_desaturate(std::string page, std::optional<std::span<const std::uint64_t>> indices, double factor);
// Dim the value marks above (`dim_above`) or below (`dim_below`) `threshold`;
// `opacity` as for `apply_dim_others`.
std::string apply_dim_above(std::string page, double threshold, std::optional<double> opacity);
std::string apply_dim_below(std::string page, double threshold, std::optional<double> opacity);

}  // namespace tarn::apply
