// The waffle: a 10 by 10 grid of cells, one per percent, shared among the
// categories by the largest-remainder rule, with a legend column at the right.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie::waffle {

constexpr std::size_t CELLS = 100;

// The category of each of the 100 cells in reading order, from the values in
// drawing order and their total (above 0). Counts and their sum saturate at
// the largest unsigned 64-bit value, so no share, however large, overflows.
std::array<std::uint32_t, CELLS> assign_cells(std::span<const double> values, double total);

// The SVG text from <svg to </svg>, or the empty text when there is no item
// or the total is not above 0.
std::string render(const PieSpec& spec);

}  // namespace tarn::pie::waffle
