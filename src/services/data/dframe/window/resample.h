// Fixed-width time buckets over a column of epoch seconds: one row per
// occupied bucket, ascending by bucket start, with the requested aggregates.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe::window {

// Every row's bucket key, floor(t / freq) saturated to 64 bits (NaN 0); a
// frequency of 0 or below counts as one second.
std::vector<std::int64_t> bucket_keys(std::span<const double> t, double freq);

// The time column (bucket starts, key x freq) under `time_col`, then one F64
// column "{col}_{agg}" per entry: "sum", "min", "max", "count" (rows, NaN
// included) or "mean". Every name is looked up in COLUMN_AGGS before the
// frame is read; throws FrameValueError for a name outside it and for a
// result name that would stand twice, and NoColumn.
TarnDFrame resample(const TarnDFrame& f, const std::string& time_col, double freq_seconds,
                    const std::vector<std::pair<std::string, std::string>>& spec);

}  // namespace tarn::dframe::window
