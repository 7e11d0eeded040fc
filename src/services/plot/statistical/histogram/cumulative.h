// The cumulative histogram: the running share of the values as a filled staircase from 0 to 1, with
// one hit rectangle per bin.
#pragma once

#include <string>

#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram::cumulative {

// Writes the whole page into `page` (empty on entry), or leaves it empty (no
// page id taken) when there is nothing to draw.
void render(std::string& page, const HistogramSpec& spec);

}  // namespace tarn::histogram::cumulative
