// The histogram variant: per series a density-scaled histogram of its values (10 bins, or the request's bins from 11 up to 10,000) with its unit-area curve over it, both on one density scale.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::histogram {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::histogram
