// The basic lollipop: vertical stems from the zero line with a dot at each
// value, category labels under the plot and a six-tick value axis.
#pragma once

#include <string>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::basic {

// The page, or the empty text when there is no mark to draw.
std::string render(const LollipopSpec& spec);

}  // namespace tarn::lollipop::basic
