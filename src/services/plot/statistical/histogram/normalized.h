// The density histogram: bars whose areas add up to 1, with a Gaussian kernel density curve of the raw
// values over them.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram::normalized {

// Writes the whole page into `page` (empty on entry), or leaves it empty (no
// page id taken) when there is nothing to draw.
void render(std::string& page, const HistogramSpec& spec);

inline constexpr std::size_t CURVE_POINTS = 96;
// From this many values times points, the curve's points are summed on the
// worker pool.
inline constexpr std::size_t PARALLEL_CURVE_FROM = 1'000'000;

// Gaussian kernel density of the non-NaN values at CURVE_POINTS points from lo
// to hi. Each point's sum runs over the values in their order, so the curve is
// the same, bit for bit, whichever thread computes which point.
std::array<double, CURVE_POINTS> density_curve(std::span<const double> values, double lo, double hi,
                                               std::size_t parallel_from = PARALLEL_CURVE_FROM);

}  // namespace tarn::histogram::normalized
