// The density histogram: bars whose areas add up to 1, with a Gaussian kernel density curve of the raw
// values over them.
#pragma once

#include <string>

#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram::normalized {

// Writes the whole page into `page` (empty on entry), or leaves it empty (no
// page id taken) when there is nothing to draw.
void render(std::string& page, const HistogramSpec& spec);

}  // namespace tarn::histogram::normalized
