// The developer panel: a floating panel in the chart page whose live tweaks
// (legend and title drags, label angles, bar heights, mark colours,
// background, font size, opacity) are written out as the matching chain of
// chart method calls, ready to copy.
#pragma once

#include <string>

namespace tarn::apply {

std::string apply_dev(std::string page);

}  // namespace tarn::apply
