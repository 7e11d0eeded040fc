// The rug variant: the basic ridge with one short tick per value hanging 7 pixels below its baseline (every ceil(n / 200)-th value of a large group).
#pragma once

#include <string>

#include "services/plot/statistical/ridgeline/common.h"

namespace tarn::ridgeline::rug {

// The complete page of the prepared ridges.
std::string render(const RidgelineSpec& spec, const Prepared& prepared);

}  // namespace tarn::ridgeline::rug
