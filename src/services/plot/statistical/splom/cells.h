// The marks of the off-diagonal cells: the dots every variant draws, the
// Pearson correlation and the least-squares line of two columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/splom/common.h"

namespace tarn::splom::cells {

// One dot per observation of cell (i, j): circle cx, cy, r, then `tail` (the
// fill and the rest of the variant's attributes, ending in "/>"). A matrix of
// more than MOST_DOT_MARKS dots in all draws each cell's dots as the
// circles of one path instead, with the same tail: a person sees the same
// dots, and a browser lays out one element a cell rather than one a dot (a
// matrix of 200 dimensions held 800,000 circles and took half a minute to
// open).
inline constexpr std::uint64_t MOST_DOT_MARKS = 200'000;
bool dots_as_paths(const common::SplomLayout& layout);
void dots(std::string& picture, const common::SplomLayout& layout, std::size_t i, std::size_t j, double radius,
          std::string_view tail);

// Pearson r of two equally long columns, sums in row order; 0 for fewer than
// two values or a constant column; clamped to [-1, 1].
double pearson(std::span<const double> x, std::span<const double> y);

// Slope and intercept of y on x; nothing for fewer than two values or
// |Sxx| < 1e-12.
struct Line {
    double slope = 0.0;
    double intercept = 0.0;
};
std::optional<Line> least_squares(std::span<const double> x, std::span<const double> y);

}  // namespace tarn::splom::cells
