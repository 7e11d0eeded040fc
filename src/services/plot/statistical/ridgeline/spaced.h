// The spaced variant: ridges rising only 5 % above their own row whatever the overlap, lightly filled, with a 1.8-pixel outline.
#pragma once

#include <string>

#include "services/plot/statistical/ridgeline/common.h"

namespace tarn::ridgeline::spaced {

// The complete page of the prepared ridges.
std::string render(const RidgelineSpec& spec, const Prepared& prepared);

}  // namespace tarn::ridgeline::spaced
