// The variant dashed: each line (the single series or every series) as one
// dashed polyline, the dash pattern given or taken in turn from five.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::dashed {

// The page, or the empty text when fewer than two points are given.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::dashed
