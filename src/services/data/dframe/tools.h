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

}  // namespace tarn::dframe
