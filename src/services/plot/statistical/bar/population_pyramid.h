// The "population_pyramid" bar variant: two series compared row by row, the
// first growing leftward and the second rightward from a central band that
// holds the row labels, on one shared magnitude scale.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::population_pyramid {

// Rows are `labels`; the left side is the first of `series`, the
// right side the second (further series are not drawn). Signs are dropped and
// missing values count as 0. The empty text without rows or with fewer than
// two series.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::population_pyramid
