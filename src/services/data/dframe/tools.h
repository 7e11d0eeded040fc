// Small frame tools: dropping columns and clipping one column to a range.
#pragma once

#include <string>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

// Without the given names (unknown names ignored); row count kept.
TarnDFrame drop(const TarnDFrame& f, const std::vector<std::string>& names);
// `col` as F64 limited to [lo, hi], NaN kept, at its place; others shared.
// Bounds that admit no value (lo > hi or either NaN) on a column with cells
// throw FrameValueError naming both.
TarnDFrame clip(const TarnDFrame& f, const std::string& col, double lo, double hi);

// Per cell of `col`: whether its text form is one of `values`.
std::vector<std::uint8_t> isin(const TarnDFrame& f, const std::string& col, const std::vector<std::string>& values);
// Per row: whether an earlier row has equal cells in every key column (all
// columns when `subset` is null). Throws NoColumn for an unknown key name.
std::vector<std::uint8_t> duplicated(const TarnDFrame& f, const std::vector<std::string>* subset);
// Sample-adjusted excess kurtosis of `col` read as numbers, NaN left out; 0.0
// for fewer than four values or a constant column. Throws NoColumn.
double kurt(const TarnDFrame& f, const std::string& col);

}  // namespace tarn::dframe
