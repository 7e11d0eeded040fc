// The ribbon variant: each row a translucent band of constant height that
// follows it from axis to axis as smooth curves, filled with a horizontal
// gradient of its colour, under its own straight line and two-circle markers.
#pragma once

#include <string>

#include "services/plot/statistical/parallel/spec.h"

namespace tarn::parallel::ribbon {

// The page, or the empty text when the frame has nothing to draw.
std::string render(const ParallelSpec& spec);

}  // namespace tarn::parallel::ribbon
