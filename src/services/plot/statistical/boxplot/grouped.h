// Grouped boxes: every category holds one box per series, side by side.
#pragma once

#include <cstddef>
#include <string>

#include "services/plot/statistical/boxplot/spec.h"

namespace tarn::boxplot::grouped {

// Most boxes one grouped page draws; a request asking for more draws its
// first categories only (and, past this many series, its first series).
inline constexpr std::size_t MAX_BOXES = 1'000'000;

// The whole page. Categories are the labels (repeats kept) or "G1", "G2", ...
// one per series; each series is cut into one slice per category. Without
// categories or series the page is the basic drawing. At most `max_boxes`
// boxes are drawn, with one line on standard error when some are left out.
std::string render(const BoxplotSpec& spec, std::size_t max_boxes = MAX_BOXES);

}  // namespace tarn::boxplot::grouped
