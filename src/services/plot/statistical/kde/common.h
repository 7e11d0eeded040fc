// The density estimate and the series order every one-dimensional density
// variant starts from.
#pragma once

#include <span>
#include <vector>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::common {

// The Gaussian kernel density of `values` at each grid position, in grid
// order. A bandwidth above 0 is used as it is; otherwise the normal-reference
// bandwidth of all the values (1 for fewer than two, at least 1e-12). Long
// series are estimated from every (n / 50)-th value, at most 99 of them, each
// with weight 1 / (their number), so a thinned series keeps unit area. An
// empty series gives zeros.
std::vector<double> build_curve(std::span<const double> values, std::span<const double> grid, double bandwidth);

// Copies of the request's series in drawing order: as given for the sort order
// "none", the empty one, or fewer than two series; otherwise by
// `sort_indices` over the series means (0 for a series without values) and
// names.
std::vector<Series> ordered_series(const KdeSpec& spec);

}  // namespace tarn::kde::common
