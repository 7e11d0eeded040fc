// The variant connected_scatter: each line as a semi-transparent polyline
// and, with `show_points`, round markers on it, thinned to about 400 per line.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::connected_scatter {

// The page, or the empty text when fewer than two points are given.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::connected_scatter
