// The trend lollipop: vertical lollipops coloured on a scale by sign and
// magnitude, a dashed centred moving average under them, and the mark of
// largest magnitude enlarged and called out with an arrow.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::trend {

// The page, or the empty text when there is no mark to draw.
std::string render(const LollipopSpec& spec);

// The colour of a value at t = min(1, |v| / maxabs) of the way from grey to
// the warm (v >= 0) or cool (v < 0, or not a number) end.
std::uint32_t scale_color(double v, double maxabs);

// Half width of the moving-average window for `count` marks (1 to 3).
std::size_t half_window(std::size_t count);

}  // namespace tarn::lollipop::trend
