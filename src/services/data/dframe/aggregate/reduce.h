// Column reductions: one named column read as numbers (NaN the missing
// value) turned into one number.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

namespace reduce {

struct SumCount {
    std::uint64_t count = 0;
    double sum = -0.0;
};

// Count and sum of the non-NaN values; values are tested one by one only
// when the plain total is NaN. No values give (0, -0.0), only NaN (n, 0.0).
SumCount nan_safe_sum_count(std::span<const double> values);
SumCount nan_safe_sum_count_slow(std::span<const double> values);
// The values that are not NaN, in order.
std::vector<double> drop_nan(std::span<const double> values);

}  // namespace reduce

// The column's numbers without NaN, in row order. Throws NoColumn.
std::vector<double> numeric_clean(const TarnDFrame& f, const std::string& col);

enum class Reduction { Sum, Mean, Min, Max, Std, Var, Median, First, Last };

// Min, max, std, var and median of a column without a clean number are NaN
// (sum -0.0 or 0.0, as nan_safe_sum_count gives). Throws NoColumn, and
// FrameValueError "empty column" for first/last of no rows.
double reduce_column(const TarnDFrame& f, const std::string& col, Reduction what);
// Linear interpolation between the closest ranks; q is held to [0, 1] and a
// NaN q reads as 0.
double quantile(const TarnDFrame& f, const std::string& col, double q);
// Row of the first largest (smallest) non-NaN value; FrameValueError
// "no non-NaN values" when there is none.
std::uint64_t idx_extreme(const TarnDFrame& f, const std::string& col, bool largest);

}  // namespace tarn::dframe
