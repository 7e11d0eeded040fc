// The contour variant: per set of (x, y) points a two-dimensional density on a 42 by 42 grid, every cell shaded and made opaque in proportion to its density, under the points.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::contour {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::contour
