/*
 * Compares each interior value with its two neighbours in one pass.
 */
#include "services/plot/statistical/common/local_maxima.h"

namespace tarn::common {

std::vector<std::size_t> local_maxima_indices(std::span<const double> values) {
    std::vector<std::size_t> peaks;
    // Written as i + 1 because size() - 1 would wrap on an empty series.
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        if (values[i] >= values[i - 1] && values[i] >= values[i + 1]) peaks.push_back(i);
    }
    return peaks;
}

}  // namespace tarn::common
