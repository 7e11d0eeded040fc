/*
 * Walks the labels column by column, summing each column first and then stacking every value
 * divided by that sum into the zeroed bands.
 */
#include "services/plot/statistical/stackplot/normalized.h"

#include "services/plot/statistical/stackplot/common.h"

namespace tarn::stackplot::normalized {

std::optional<Prepared> prepare(const StackplotSpec& spec) {
    std::optional<Prepared> bands = common::empty_bands(spec);
    if (!bands) return std::nullopt;
    Prepared& p = *bands;
    const std::size_t n = p.n_points;
    const std::size_t count = p.n_series;
    for (std::size_t j = 0; j < n; ++j) {
        double total = 0;
        for (const decimate::Series& s : spec.series) total += common::stack_value(s, j);
        // The floor keeps a column of zeros from dividing 0 by 0. Values 2, 3 and 5 give the
        // divisor 10 and the edges 0, 0.2, 0.5 and 1.
        const double divisor = total > 1e-9 ? total : 1e-9;
        double running = 0;
        for (std::size_t k = 0; k < count; ++k) {
            p.lower[k * n + j] = running;
            running += common::stack_value(spec.series[k], j) / divisor;
            p.upper[k * n + j] = running;
        }
    }
    p.y_min = 0;
    p.y_max = 1;
    return bands;
}

}  // namespace tarn::stackplot::normalized
