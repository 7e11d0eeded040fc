// The down-sampling plan of one chart: which point positions survive when a
// request caps its points with `max_points`, shared by every series and label
// list of the chart so they stay aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarn::decimate {

// One named series of a multi-series chart.
struct Series {
    std::string name;
    std::vector<double> values;
};

struct Decimator {
    // Ascending positions kept (first 0, last n - 1); absent when nothing is cut.
    std::optional<std::vector<std::size_t>> kept;
    // The full length the plan was made for (the longest series).
    std::size_t n = 0;

    // A plan for the given series: LTTB over the sum of the magnitudes of all
    // series at each position, active only when max_points is present, not 0
    // and below the longest length.
    static Decimator for_series(std::optional<std::uint64_t> max_points, const std::vector<Series>& series);

    // A plan from positions already chosen (for example by `lttb_indices` on a
    // single series) for a full length n.
    static Decimator from_kept(std::vector<std::size_t> kept, std::size_t n);

    bool active() const { return kept.has_value(); }

    // The items at the kept positions when the plan is active and the list holds
    // at least n items; otherwise the list unchanged.
    std::vector<std::string> apply(std::vector<std::string> list) const;

    // Every series with at least n values cut to the kept positions; shorter
    // series, names and order unchanged.
    std::vector<Series> apply_each(std::vector<Series> series) const;
};

}  // namespace tarn::decimate
