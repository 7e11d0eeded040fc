// The diverging lollipop: stems from a dashed mean line up (at or above the
// mean, green) or down (below it, red), scaled so the farthest item reaches
// 8 short of the plot edge.
#pragma once

#include <string>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::diverging {

// The page, or the empty text when there is no mark to draw.
std::string render(const LollipopSpec& spec);

}  // namespace tarn::lollipop::diverging
