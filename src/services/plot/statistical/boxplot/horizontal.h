// The horizontal box plot: categories stacked from top to bottom, names at the
// left of the plot, values along the bottom axis.
#pragma once

#include <string>

#include "services/plot/statistical/boxplot/spec.h"

namespace tarn::boxplot::horizontal {

// The whole page; the empty text (no page id taken) when `labels` or
// `values` is empty. No notch, no points, no outlier numbers.
std::string render(const BoxplotSpec& spec);

}  // namespace tarn::boxplot::horizontal
