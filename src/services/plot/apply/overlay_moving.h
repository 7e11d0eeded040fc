// Computed lines drawn by the page over a finished chart: a trailing moving
// average or rolling median, the cumulative share of the total, a linear trend
// over bar values, a regression line through scatter points and a forecast
// extending the trend past the last mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

// A window or number of periods of 0 counts as 1.
std::string apply_moving_average(std::string page, std::uint64_t window, std::string_view color);
html::Page apply_moving_average(html::Page page, std::uint64_t window, std::string_view color);
std::string apply_rolling_median(std::string page, std::uint64_t window, std::string_view color);
std::string apply_cumulative_line(std::string page, std::string_view color);
html::Page apply_cumulative_line(html::Page page, std::string_view color);
std::string apply_trendline(std::string page, std::string_view color, double width);
// The width is raised to 0.5 (a NaN width too).
std::string apply_scatter_regression(std::string page, std::string_view color, double width);
html::Page apply_scatter_regression(html::Page page, std::string_view color, double width);
std::string apply_forecast_line(std::string page, std::uint64_t periods, std::string_view color);
html::Page apply_forecast_line(html::Page page, std::uint64_t periods, std::string_view color);

}  // namespace tarn::apply
