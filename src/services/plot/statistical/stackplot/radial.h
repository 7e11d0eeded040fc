// The radial stackplot: the stacks from zero wound around a centre. Every
// label is a spoke (the first straight up, the rest clockwise over the whole
// circle), the stacked value grows outwards from a central hole, and each
// series is a ring-shaped band between its lower and upper edges.
#pragma once

#include <string>

#include "services/plot/statistical/stackplot/spec.h"

namespace tarn::stackplot::radial {

// The whole page: value rings with their labels, spokes with the category
// labels (cut to 10 bytes), the bands with radial gradients, a white centre
// disc and the legend; no axes and no plot box on the root. The empty text for
// fewer than two labels or no series.
std::string render(const StackplotSpec& spec);

}  // namespace tarn::stackplot::radial
