// The mean variant: the basic ridge with a dashed line from the baseline up to the outline at the group's mean and a dot on the baseline there.
#pragma once

#include <string>

#include "services/plot/statistical/ridgeline/common.h"

namespace tarn::ridgeline::mean {

// The complete page of the prepared ridges.
std::string render(const RidgelineSpec& spec, const Prepared& prepared);

}  // namespace tarn::ridgeline::mean
