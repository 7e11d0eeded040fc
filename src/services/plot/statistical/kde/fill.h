// The fill variant: the curves as filled layers of their share of the total density, in percent, filling the plot from 0 to 100.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::fill {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::fill
