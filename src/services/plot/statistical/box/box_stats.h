// The five-number summary of one value list, with its outliers, count and
// mean: what a box glyph draws. Box plots, violins and the bar family's
// distribution variant all summarise their groups with `compute_box`.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarn::box {

struct BoxStats {
    std::vector<double> outliers;  // finite values strictly outside the fences, ascending
    double q1 = 0.0;
    double median = 0.0;
    double q3 = 0.0;
    double whisker_lo = 0.0;
    double whisker_hi = 0.0;
    std::uint64_t n = 0;  // finite values summarised
    double mean = 0.0;
};

// Whisker reach beyond the quartiles, in interquartile ranges.
inline constexpr double WHISKER_REACH = 1.5;

// Summary of the finite values (NaN and the infinities take no part); with no
// finite value every field is 0. Quartiles interpolate linearly between
// neighbours of the sorted list; a value equal to a fence lies inside it.
// The result does not depend on the order of the input.
BoxStats compute_box(std::span<const double> values);

// `compute_box` of each group, in order; large inputs summarise their groups
// on the worker pool (each group's summary is the same on any thread).
std::vector<BoxStats> compute_boxes(std::span<const std::span<const double>> groups);

}  // namespace tarn::box
