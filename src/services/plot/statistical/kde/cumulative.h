// The cumulative variant: per series the running trapezoid integral of its unit-area curve, rising from 0 to 1, with a dot on the 0.5 level at the median.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::cumulative {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::cumulative
