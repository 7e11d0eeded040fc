// The horizontal histogram: one bar per bin growing from the left axis, the lowest bin at the top,
// counts along the bottom.
#pragma once

#include <string>

#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram::horizontal {

// Writes the whole page into `page` (empty on entry), or leaves it empty (no
// page id taken) when there is nothing to draw.
void render(std::string& page, const HistogramSpec& spec);

}  // namespace tarn::histogram::horizontal
