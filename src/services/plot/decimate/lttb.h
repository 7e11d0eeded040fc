// Largest-Triangle-Three-Buckets: which points of a long series to keep so the
// drawn line keeps its peaks and dips. x is the point's position.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tarn::decimate {

// Ascending positions to keep, exactly `target` of them, the first 0 and the
// last y.size() - 1. A target of 2 or less, or of at least the length, keeps
// every position.
std::vector<std::size_t> lttb_indices(std::span<const double> y, std::size_t target);

}  // namespace tarn::decimate
