// The variant stepped: the single series as a staircase (hv, vh, hvh or vhv
// steps from `step_shape`), with optional point markers.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::stepped {

// The page, or the empty text (no page id taken) when fewer than two points
// are given. Drawn as SVG however long the input.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::stepped
