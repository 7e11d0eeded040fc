// The bubble heatmap: a circle per value at the centre of its cell, its area
// following the value's magnitude and its colour the value's place in the
// range, with a vertical colour scale at the right.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::bubble {

// The complete page, or the empty text when the matrix is unusable.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::bubble
