// The Cleveland dot plot: one row per mark with a dashed guide line, a stem
// from the value 0 to the value and a dot, labels left of the plot.
#pragma once

#include <string>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::cleveland {

// The page, or the empty text when there is no mark to draw.
std::string render(const LollipopSpec& spec);

}  // namespace tarn::lollipop::cleveland
