// Rows of one interval each (a start and an end value with a label), as the
// task-bar and dumbbell charts read them, and their down-sampling: when a
// request caps its rows with `max_points`, the rows kept are those
// Largest-Triangle-Three-Buckets keeps of the start values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/decimate/decimator.h"

namespace tarn::common {

struct IntervalRows {
    std::vector<std::string> labels;
    std::vector<double> starts;
    std::vector<double> ends;
};

// Active only when `max_points` is present, not 0 and below the number of
// start values N: the starts are cut to the kept rows, and the labels and the
// ends too when they hold at least N entries (shorter lists stay as they
// are). Returns the plan, for the caller's other per-row lists.
decimate::Decimator downsample_intervals(std::optional<std::uint64_t> max_points, IntervalRows& rows);

// `values` cut to the plan's rows when the plan is active and the list holds
// at least the plan's full length; otherwise unchanged.
std::vector<double> keep_rows(const decimate::Decimator& plan, std::vector<double> values);

}  // namespace tarn::common
