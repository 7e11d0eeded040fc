// The circular lollipop: spokes from an inner circle out to a radius set by
// each value, four dashed value rings, labels outside the outer ring.
#pragma once

#include <string>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::circular {

// The page, or the empty text when there is no mark to draw.
std::string render(const LollipopSpec& spec);

}  // namespace tarn::lollipop::circular
