// The heatmap variant: ridges coloured along a five-stop gradient from the top ridge (dark purple) to the bottom one (yellow), or by the palette when there is one; strong fills, thin outlines, no legend.
#pragma once

#include <string>

#include "services/plot/statistical/ridgeline/common.h"

namespace tarn::ridgeline::heatmap {

// The complete page of the prepared ridges.
std::string render(const RidgelineSpec& spec, const Prepared& prepared);

}  // namespace tarn::ridgeline::heatmap
