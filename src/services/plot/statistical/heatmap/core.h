// The core heatmap renderer: a grid of coloured rectangles with row and
// column labels, value labels, contour lines and a colour bar, in the page
// shell. Twelve variants draw with it through the switches of their copy of
// the render input; it never looks at the variant number.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap {

// The picture alone (from "<svg" to "</svg>"), or the empty text when the
// matrix is unusable (no rows, no columns, fewer values than cells).
std::string core_picture(const HeatmapSpec& spec);

// Where the row names or the column names of `core_picture(spec)` may crowd,
// `svg` (that picture, closed) gains the script that fits them once the page
// is laid out (common/name_fit.h); pictures whose names fit stay as drawn.
void fit_crowded_names(std::string& svg, const HeatmapSpec& spec);

// The complete page of `core_picture`, or the empty text.
std::string render_core(const HeatmapSpec& spec);

}  // namespace tarn::heatmap
