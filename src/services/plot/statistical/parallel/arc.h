// The arc variant: each row a chain of horizontal-tangent curves between
// neighbouring axes, stroked with a gradient of its colour that fades towards
// the plot edges, with a dot at each value and a legend of colour bars.
#pragma once

#include <string>

#include "services/plot/statistical/parallel/spec.h"

namespace tarn::parallel::arc {

// The page, or the empty text when the frame has nothing to draw.
std::string render(const ParallelSpec& spec);

}  // namespace tarn::parallel::arc
