// The horizon heatmap: every row a strip of three folded bands of equal value
// height, positive values in the high colour, negative ones folded upward in
// the low colour, each row scaled to its own largest magnitude.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::horizon {

// The complete page, or the empty text when the matrix is unusable.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::horizon
