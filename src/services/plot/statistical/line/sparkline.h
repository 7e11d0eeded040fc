// The variant sparkline: a grid of small cards, one per series (or one for
// `values`, named by the title), each with its name, its last value and a
// compact line without axes, grid or markers.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::sparkline {

// The page, or the empty text (no page id taken) with neither series nor
// values. The picture's size follows from the cards alone.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::sparkline
