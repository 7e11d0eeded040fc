// Overlays that find notable marks in the browser and mark them: outliers,
// change points, turning points, threshold crossings, the Pareto cut, and
// density clusters recoloured by cluster. The server only bounds the numbers
// and writes each overlay's configuration before its fixed script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

// `threshold` in deviations, at least 0.1 (NaN gives 0.1).
std::string apply_outliers(std::string page, std::string_view color, double threshold);
html::Page apply_outliers(html::Page page, std::string_view color, double threshold);
html::Page apply_outliers(html::Page page, std::string_view color, double threshold);
std::string apply_change_points(std::string page, std::string_view color, double threshold);
std::string apply_turning_points(std::string page, std::string_view peak_color, std::string_view trough_color);
// `threshold` is written as given.
std::string apply_threshold_crossings(std::string page, std::string_view up_color, std::string_view down_color,
                                      double threshold);
// `pct` held to 1..99 (NaN stays NaN).
std::string apply_pareto_marker(std::string page, std::string_view color, double pct);
html::Page apply_pareto_marker(html::Page page, std::string_view color, double pct);
html::Page apply_pareto_marker(html::Page page, std::string_view color, double pct);
// `min_samples` at least 1, `eps` at least 0.001 (NaN gives 0.001).
std::string apply_cluster(std::string page, std::uint64_t min_samples, double eps);
html::Page apply_cluster(html::Page page, std::uint64_t min_samples, double eps);
html::Page apply_cluster(html::Page page, std::uint64_t min_samples, double eps);

}  // namespace tarn::apply
