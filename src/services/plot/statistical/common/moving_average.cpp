/*
 * Keeps a running sum, so the cost per value does not grow with the window.
 */
#include "services/plot/statistical/common/moving_average.h"

#include <algorithm>

namespace tarn::common {

std::vector<double> moving_average(std::span<const double> values, std::size_t window) {
    if (window == 0) window = 1;
    std::vector<double> out;
    out.reserve(values.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        // Window 3 over 2, 4, 6, 8: at i = 3 the sum 20 drops 2, giving 6.
        if (i >= window) sum -= values[i - window];
        out.push_back(sum / static_cast<double>(std::min(window, i + 1)));
    }
    return out;
}

}  // namespace tarn::common
