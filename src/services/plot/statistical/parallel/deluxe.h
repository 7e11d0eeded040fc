// The deluxe page of the parallel-coordinates family, drawn for the deluxe
// chart theme whatever the variant: a dark picture on which every row is a
// glowing line (a wide faint halo under a thin bright line, dots on top),
// axis end labels and a legend of colour bars.
#pragma once

#include <string>

#include "services/plot/statistical/parallel/spec.h"

namespace tarn::parallel::deluxe {

// The page, or the empty text when the frame has nothing to draw.
std::string render(const ParallelSpec& spec);

}  // namespace tarn::parallel::deluxe
