// Side-by-side placement of the points of one swarm group: every point keeps
// its pixel row and gets a horizontal offset from the group's centre line so
// that circles of radius r do not overlap, as far as the limit allows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarn::boxplot {

// One offset per row, in the input order, each within [-limit, limit]. Points
// are placed from the top row down (equal rows in input order), each at the
// first free candidate of 0, +s, -s, +2s, -2s, ... (s = 1.05 r); a point with
// no free place before the limit lands on the limit. A negative (or NaN)
// limit leaves no room at all: every offset is 0.
std::vector<double> beeswarm_offsets(std::span<const std::int32_t> rows, double r, double limit);

}  // namespace tarn::boxplot
