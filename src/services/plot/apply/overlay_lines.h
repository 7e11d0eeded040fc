// Horizontal reference lines drawn by the page over a finished chart: a dashed
// line at a value, a solid line beneath the bars, and the mean or median of
// the values the page shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

inline constexpr std::string_view MEAN_COLOR = "#ef4444";
inline constexpr std::string_view MEDIAN_COLOR = "#6366f1";

// Absent colour: MEAN_COLOR, and the label takes an ink of its hue that reads
// on the picture's ground; a colour given is the label's too.
std::string apply_hline(std::string page, std::optional<std::string_view> color, std::optional<std::string_view> label,
                        double value);
html::Page apply_hline(html::Page page, std::optional<std::string_view> color, std::optional<std::string_view> label,
                       double value);
std::string apply_grid_at(std::string page, std::string_view color, std::optional<std::string_view> label,
                          double value);
// Absent colour: MEAN_COLOR, MEDIAN_COLOR.
std::string apply_mean(std::string page, std::optional<std::string_view> color);
std::string apply_median(std::string page, std::optional<std::string_view> color);

}  // namespace tarn::apply
