// The quartiles variant: the basic ridge with three lines from the baseline up to the outline at the first quartile, the median and the third quartile of the group's finite values.
#pragma once

#include <string>

#include "services/plot/statistical/ridgeline/common.h"

namespace tarn::ridgeline::quartiles {

// The complete page of the prepared ridges.
std::string render(const RidgelineSpec& spec, const Prepared& prepared);

}  // namespace tarn::ridgeline::quartiles
