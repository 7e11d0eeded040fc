// The named series of a multi-series chart: the request's data series paired
// with its `series_names` by position.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/decimate/decimator.h"

namespace tarn::common {

// With names (present and not empty), name k goes to series k: series without
// a name are dropped and names without a series ignored. Without names every
// series is kept, named by `unnamed(k)` when given, else with the empty name.
std::vector<decimate::Series> named_series(std::vector<std::vector<double>> rows,
                                           const std::optional<std::vector<std::string>>& names,
                                           std::string (*unnamed)(std::size_t) = nullptr);

}  // namespace tarn::common
