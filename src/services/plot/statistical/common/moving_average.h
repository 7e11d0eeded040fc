// Trailing moving average (the candlestick family's average lines).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tarn::common {

// Output i is the mean of the last min(window, i + 1) values, so the average
// starts short instead of leaving gaps. A window of 0 counts as 1.
std::vector<double> moving_average(std::span<const double> values, std::size_t window);

}  // namespace tarn::common
