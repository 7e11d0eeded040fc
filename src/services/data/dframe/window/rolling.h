// Windows of rows in frame order: trailing windows of a fixed width,
// windows growing from the first row, and the exponentially weighted mean.
// Every function takes the column's numbers and answers one number per row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "services/data/dframe/frame.h"

namespace tarn::dframe::window {

// The per-window function of `rolling_apply`: the W values of one window,
// oldest first, to one number.
using WindowFn = core::worker_pool::FunctionRef<double(std::span<const double>)>;

// NaN for the first W - 1 rows, then fn over each row's window; rows on the
// worker pool, each written to its own slot. W of 0 counts as 1.
std::vector<double> rolling_apply(std::span<const double> x, std::uint64_t width, WindowFn fn);

// The window statistics, by their definition: the sum added from the oldest
// value to the newest (from 0.0), the mean that sum over W, the sample
// deviation around that mean (denominator max(W - 1, 1)); the least and
// greatest value with NaN skipped (NaN for a window of NaN only, the earlier
// of equal values).
double window_sum(std::span<const double> w);
double window_mean(std::span<const double> w);
double window_std(std::span<const double> w);
double window_min(std::span<const double> w);
double window_max(std::span<const double> w);

enum class Rolling { Sum, Mean, Std, Min, Max };

// The same answers as `rolling_apply` with the matching window function,
// faster: sums over neighbouring windows side by side, the least and
// greatest through a queue of candidates.
kit::UnwrittenDoubles rolling(std::span<const double> x, std::uint64_t width, Rolling what);

// Running total, running mean and Welford deviation from row 0; a NaN stays
// in every later value (the first deviation is 0.0, NaN when the first value
// is missing).
std::vector<double> expanding_sum(std::span<const double> x);
std::vector<double> expanding_mean(std::span<const double> x);
std::vector<double> expanding_std(std::span<const double> x);

// y[0] = x[0]; y[i] = (1 - a) y[i-1] + a x[i], restarting from x[i] after a
// NaN.
std::vector<double> ewm_mean(std::span<const double> x, double alpha);

// The frame methods: `col` read as numbers, the result added as
// "{col}_{suffix}". Throw NoColumn.
TarnDFrame rolling_column(const TarnDFrame& f, const std::string& col, std::uint64_t window, Rolling what);
enum class Running { Sum, Mean, Std };
TarnDFrame expanding_column(const TarnDFrame& f, const std::string& col, Running what);
TarnDFrame ewm_column(const TarnDFrame& f, const std::string& col, double alpha);

}  // namespace tarn::dframe::window
