// The variant spline: the single series `values` as one smooth curve through
// its points, with optional markers, in the shared plot frame.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::spline {

// The page, or the empty text when fewer than two points are given. Series are
// ignored; the plot always has the single-series geometry.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::spline
