// The bar page of the prism chart themes: vertical bars filled with a colour
// gradient that lightens upward, a white sheen across each bar, bevel lines on
// the top corners of tall bars and a blurred glow strip along the left side.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::prism {

// One bar per (label, value) pair, in input order; the empty text when there
// is none.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::prism
