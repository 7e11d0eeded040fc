/*
 * Picks the rows to keep from the start values alone, then applies that one plan to each column so
 * that a label, a start and an end stay paired.
 */
#include "services/plot/statistical/common/interval_rows.h"

#include <utility>

#include "services/plot/decimate/lttb.h"
#include "services/plot/statistical/common/sort.h"

namespace tarn::common {

decimate::Decimator downsample_intervals(std::optional<std::uint64_t> max_points, IntervalRows& rows) {
    const std::size_t n = rows.starts.size();
    if (!max_points || *max_points == 0 || *max_points >= n) return {};
    // The plan is made before rows.starts is moved from below.
    const decimate::Decimator plan =
        decimate::Decimator::from_kept(decimate::lttb_indices(rows.starts, static_cast<std::size_t>(*max_points)), n);
    rows.labels = plan.apply(std::move(rows.labels));
    rows.starts = keep_rows(plan, std::move(rows.starts));
    rows.ends = keep_rows(plan, std::move(rows.ends));
    return plan;
}

std::vector<double> keep_rows(const decimate::Decimator& plan, std::vector<double> values) {
    // Kept positions could lie past the end of a list shorter than plan.n.
    if (!plan.active() || values.size() < plan.n) return values;
    return sorted(values, *plan.kept);
}

}  // namespace tarn::common
