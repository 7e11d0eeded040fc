// The bar page of the deluxe chart themes: one series, each bar filled with a
// gradient of its own colour toward a lighter tint and a soft glow; vertical
// bars also carry a highlight strip and, when asked, value labels inside.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::deluxe {

// Horizontal bars when `orientation` is 'h', vertical otherwise. The empty
// text when there is no (label, value) pair.
std::string render(const BarSpec& spec, char orientation);

}  // namespace tarn::bar::deluxe
