/*
 * Pairs rows with names by position, settling the count first so that the loop indexes both lists
 * within their bounds.
 */
#include "services/plot/statistical/common/named_series.h"

#include <algorithm>
#include <utility>

namespace tarn::common {

std::vector<decimate::Series> named_series(std::vector<std::vector<double>> rows,
                                           const std::optional<std::vector<std::string>>& names,
                                           std::string (*unnamed)(std::size_t)) {
    const bool has_names = names && !names->empty();
    // Three rows with two names give two series, and the third row is dropped.
    const std::size_t count = has_names ? std::min(rows.size(), names->size()) : rows.size();
    std::vector<decimate::Series> series;
    series.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::string name = has_names ? (*names)[k] : unnamed ? unnamed(k) : std::string();
        // `rows` was taken by value, so its numbers can be moved out.
        series.push_back({std::move(name), std::move(rows[k])});
    }
    return series;
}

}  // namespace tarn::common
