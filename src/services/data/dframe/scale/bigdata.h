// Frames too large to handle whole: random samples, row blocks, a quantile
// from a bounded sample, a one-pass histogram and distinct counts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe::bigdata {

// min(k, n) distinct positions of 0..n-1, ascending: reservoir sampling over a
// SplitMix64 stream seeded by `seed` or, without one, by the clock.
std::vector<std::uint64_t> reservoir_indices(std::uint64_t n, std::uint64_t k, std::optional<std::uint64_t> seed);

TarnDFrame sample_frac(const TarnDFrame& f, double frac, std::optional<std::uint64_t> seed);
// Consecutive blocks of `size` rows (0 taken as 1), in row order.
std::vector<TarnDFrame> chunks(const TarnDFrame& f, std::uint64_t size);
// NaN values dropped; NaN when none is left or when `max_samples` is 0.
double approx_quantile(std::span<const double> values, double q, std::uint64_t max_samples,
                       std::optional<std::uint64_t> seed);
// Columns bin_low, bin_high and count; `bins` 0 taken as 1. A bin count the
// memory cannot hold throws std::bad_alloc.
TarnDFrame histogram(std::span<const double> values, std::uint64_t bins);
// Distinct cell values per column, in column order (one entry per name).
std::vector<std::pair<std::string, std::uint64_t>> nunique_all(const TarnDFrame& f);

}  // namespace tarn::dframe::bigdata
