// The stacks of the normalized stackplot: every column stacked to the same
// height, as shares of its total.
#pragma once

#include <optional>

#include "services/plot/statistical/stackplot/spec.h"

namespace tarn::stackplot::normalized {

// Each band from the running share below it to that share plus its own, so a
// column with a positive total stacks to 1 and a column of zeros gives every
// band zero thickness at 0. Values count as in the shared stacking; the range
// is always 0 to 1. None for fewer than two labels or no series.
std::optional<Prepared> prepare(const StackplotSpec& spec);

}  // namespace tarn::stackplot::normalized
