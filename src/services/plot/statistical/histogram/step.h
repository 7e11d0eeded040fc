// The step histogram: the bin counts as one outlined staircase with a light fill, with one hit rectangle per bin.
#pragma once

#include <string>

#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram::step {

// Writes the whole page into `page` (empty on entry), or leaves it empty (no
// page id taken) when there is nothing to draw.
void render(std::string& page, const HistogramSpec& spec);

}  // namespace tarn::histogram::step
