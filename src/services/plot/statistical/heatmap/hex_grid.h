// The hex grid heatmap: every cell a hexagon standing on a point, each row in
// its own palette colour, the largest cell of each row singled out, values as
// whole percentages.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::hex_grid {

// The complete page, or the empty text when the matrix is unusable.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::hex_grid
