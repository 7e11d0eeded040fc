// The marginal heatmap: a grid of coloured cells with a bar per column total
// above it and a bar per row total at its right.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::marginal {

// The complete page, or the empty text when the matrix is unusable.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::marginal
