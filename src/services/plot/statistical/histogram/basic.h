// The basic histogram: one vertical bar per bin, optional count labels, bars optionally ordered by count.
#pragma once

#include <string>

#include "services/plot/statistical/histogram/spec.h"

namespace tarn::histogram::basic {

// Writes the whole page into `page` (empty on entry); leaves it empty (no page
// id taken) when there are no values. Values without a finite extent still
// get the frame, with no bars and one edge label 0.00.
void render(std::string& page, const HistogramSpec& spec);

}  // namespace tarn::histogram::basic
