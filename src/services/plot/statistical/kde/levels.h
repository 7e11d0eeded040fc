// The levels variant: per set of (x, y) points a two-dimensional density on a 50 by 50 grid, shaded in five bands with an outline where the band changes, under the points.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::levels {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::levels
