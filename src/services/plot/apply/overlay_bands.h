// Shaded regions drawn by the page over a finished chart: bands between two
// values, two quantiles or mean ± n standard deviations, a band over a range
// of bar indices, a rolling standard-deviation envelope and the area under
// the first line. Opacities are held to 0..1 and percentiles to 0..100.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

std::string apply_reference_band(std::string page, std::string_view color, double low, double high, double opacity);
std::string apply_highlight_range(std::string page, std::uint64_t low, std::uint64_t high, std::string_view color,
                                  double opacity);
html::Page apply_highlight_range(html::Page page, std::uint64_t low, std::uint64_t high, std::string_view color,
                                 double opacity);
std::string apply_sigma_bands(std::string page, std::string_view color, double n, double opacity);
std::string apply_iqr_band(std::string page, std::string_view color, double opacity);
html::Page apply_iqr_band(html::Page page, std::string_view color, double opacity);
std::string apply_percentile_band(std::string page, std::string_view color, double low_pct, double high_pct,
                                  double opacity);
html::Page apply_percentile_band(html::Page page, std::string_view color, double low_pct, double high_pct,
                                 double opacity);
// A window of 0 counts as 1.
std::string apply_rolling_std_band(std::string page, std::uint64_t window, std::string_view color, double opacity);
html::Page apply_rolling_std_band(html::Page page, std::uint64_t window, std::string_view color, double opacity);
std::string apply_fill_between(std::string page, std::string_view color, double opacity);
html::Page apply_fill_between(html::Page page, std::string_view color, double opacity);

}  // namespace tarn::apply
