// The pivot heatmap: every value in its coloured cell, a totals column at the
// right, a totals row at the bottom and the grand total in the corner.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::pivot {

// The complete page, or the empty text when the matrix is unusable.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::pivot
