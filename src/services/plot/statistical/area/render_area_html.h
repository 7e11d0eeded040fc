// The area page: a value grid, axes, one filled area per series (overlaid,
// stacked, as shares of 100 or stacked with signs), invisible hover markers,
// thinned category labels and a legend. Every area variant that is not drawn
// on the canvas page is drawn here; the variants differ only in the style.
#pragma once

#include <string>

#include "services/plot/statistical/area/spec.h"

namespace tarn::area {

// The finished page, or the empty text when there are fewer than two labels
// or no series. Never fails but by running out of memory (std::bad_alloc).
std::string render_with_style(const AreaSpec& spec, const AreaStyle& style);

}  // namespace tarn::area
