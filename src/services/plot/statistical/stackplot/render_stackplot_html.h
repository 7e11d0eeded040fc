// The stackplot page of every variant: basic (stacks from zero), streamgraph
// (stacks centred on zero) and normalized (every column to the same height)
// drawn here, ribbon with its smoothed bands, radial handed over whole.
#pragma once

#include <string>

#include "services/plot/statistical/stackplot/spec.h"

namespace tarn::stackplot {

// The finished page of the requested variant, or the empty text when there are
// fewer than two labels or no series. Never fails but by running out of
// memory (std::bad_alloc).
std::string render_stackplot_html(const StackplotSpec& spec);

}  // namespace tarn::stackplot
