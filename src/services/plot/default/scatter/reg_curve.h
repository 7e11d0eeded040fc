// The regression curve of the scatter pages: one of four models fitted to the
// points, sampled at 81 x positions and turned into page pixels of a plot box
// whose top left corner is (56, 36).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace tarn::scatter {

using CurvePoints = std::array<std::pair<std::int32_t, std::int32_t>, 81>;

// `kind` is "linear", "polynomial2", "log" or "exp" (exact). Nothing when the
// model is unknown or cannot be fitted (fewer than two usable points, a
// singular system). px = 56 + I((x - x_min) * sx); py is held between 0 and
// 100 pixels below the plot's bottom edge.
std::optional<CurvePoints> scatter_reg_curve(std::span<const double> xs, std::span<const double> ys,
                                             std::string_view kind, double x_min, double x_max, double y_min,
                                             double y_range, std::int32_t pw, std::int32_t ph);

}  // namespace tarn::scatter
