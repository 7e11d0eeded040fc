// The letter-value box plot: per category a stack of nested boxes, level k
// spanning the quantiles 0.5^(k+1) and 1 - 0.5^(k+1) of its finite values,
// each deeper level narrower and more transparent.
#pragma once

#include <string>

#include "services/plot/statistical/boxplot/spec.h"

namespace tarn::boxplot::letter_value {

// The whole page; the empty text (no page id taken) when no label is paired
// with a value. The depth is the render input's boxen_depth held to 2 ... 7.
std::string render(const BoxplotSpec& spec);

}  // namespace tarn::boxplot::letter_value
