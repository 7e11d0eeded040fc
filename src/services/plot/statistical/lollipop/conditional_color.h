// Horizontal lollipops coloured by sign: orange at or above zero, sky blue
// below, stems from a vertical zero line.
#pragma once

#include <string>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::conditional_color {

// The page, or the empty text when there is no mark to draw.
std::string render(const LollipopSpec& spec);

}  // namespace tarn::lollipop::conditional_color
