// The stacked histogram: one bar per bin made of one segment per group, stacked from the axis up, with
// a legend of the groups.
#pragma once

#include <string>

#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram::stacked {

// Writes the whole page into `page` (empty on entry), or leaves it empty (no
// page id taken) when there is nothing to draw.
void render(std::string& page, const HistogramSpec& spec);

}  // namespace tarn::histogram::stacked
