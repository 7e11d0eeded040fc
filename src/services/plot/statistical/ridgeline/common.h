// What every ridgeline variant draws from: the values grouped by category and
// ordered, one density curve per group on a common x grid, the largest
// density, the picture layout and the order the ridges are painted in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/plot/statistical/ridgeline/spec.h"

namespace tarn::ridgeline {

// Picture measures in pixels.
struct RidgeLayout {
    std::int32_t top = 0;      // 36 below a title, else 0
    std::int32_t left = 130;   // ridge labels stand in this margin
    std::int32_t bottom = 44;  // x axis and its labels
    std::int32_t right = 20;   // 130 with two or more ridges: the legend
    std::int32_t plot_w = 0;
    std::int32_t plot_h = 0;
    std::int32_t row_h = 1;    // one ridge row, at least 1
    std::int32_t ridge_h = 0;  // how high the largest density rises above a baseline
    std::int32_t axis_y = 0;   // y of the x axis
};

// Group i is the ridge at display position i, 0 the top one.
struct Prepared {
    std::vector<std::string> names;
    std::vector<std::vector<double>> groups;  // every value of the group, in request order
    std::vector<double> xs;                   // the common grid
    std::vector<std::vector<double>> dens;    // one curve per group at xs
    double x_lo = 0.0;
    double x_hi = 0.0;
    double x_span = 0.0;  // always above zero for finite values
    double max_density = 1e-12;
    RidgeLayout layout;
};

}  // namespace tarn::ridgeline

namespace tarn::ridgeline::common {

// The first min(values, categories) pairs grouped by category (first
// appearance, exact bytes), ordered by `srt` over the group means and names,
// over a grid of max(n_points, 40) positions across the finite values padded by
// 12 % on each side. Each curve is estimated from at most 40 sampled values
// (every ceil(m / 40)-th), with the request's bandwidth or the normal-reference
// one of the sample, each sampled value weighing 1 / (their number). `spaced`
// lets ridges rise 5 % above their row whatever the overlap. Nothing when no
// pair is used or no used value is finite.
std::optional<Prepared> prepare(const RidgelineSpec& spec, bool spaced);

// Paint order of k ridges: k - 1 down to 0 (the bottom ridge first), then the
// priority entries below k, each moved to the end in list order, so the
// priority ridges end on top, the last-named one above all.
std::vector<std::size_t> draw_order(std::size_t k, std::span<const std::uint64_t> priority);

}  // namespace tarn::ridgeline::common
