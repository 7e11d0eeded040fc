// Yes-or-no answers about a frame: missing-cell masks, membership of a
// column's texts and the equality of two frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

// Bool columns under the same names: true where a cell is missing (`isna`)
// or present (`notna`).
TarnDFrame isna(const TarnDFrame& f);
TarnDFrame notna(const TarnDFrame& f);
// Per cell of `col`: whether its text form is one of `values`.
std::vector<std::uint8_t> isin(const TarnDFrame& f, const std::string& col, const std::vector<std::string>& values);
// Same names in the same order, same row count and equal columns (numbers
// by value with NaN equal to NaN, other pairs by their texts).
bool equals(const TarnDFrame& a, const TarnDFrame& b);

}  // namespace tarn::dframe
