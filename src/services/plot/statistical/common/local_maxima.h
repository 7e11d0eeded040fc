// Peaks of a series: the positions a chart may mark as highs (the milestones
// of the candlestick family's story view).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tarn::common {

// Ascending interior positions i (1 <= i <= n - 2) whose value is at least
// both neighbours'. Every position of a flat top counts; a comparison with NaN
// fails, so a NaN value, or one beside a NaN, is never a peak.
std::vector<std::size_t> local_maxima_indices(std::span<const double> values);

}  // namespace tarn::common
