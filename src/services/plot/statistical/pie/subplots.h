// Small multiples: one small pie per series in a grid, all with the same slice
// names and colours, and one shared legend row along the bottom.
#pragma once

#include <string>

#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie::subplots {

// The SVG text from <svg to </svg>; without series, what the basic pie draws.
// With `proportional` on, every pie's radius follows the square root of its
// series total against the largest total (at least 0.15).
std::string render(const PieSpec& spec);

}  // namespace tarn::pie::subplots
