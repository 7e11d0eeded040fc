// The lines variant: every ridge as an unfilled 2.4-pixel outline, so ridges never hide one another.
#pragma once

#include <string>

#include "services/plot/statistical/ridgeline/common.h"

namespace tarn::ridgeline::lines {

// The complete page of the prepared ridges.
std::string render(const RidgelineSpec& spec, const Prepared& prepared);

}  // namespace tarn::ridgeline::lines
