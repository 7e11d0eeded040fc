// The rug variant: the basic curves over a plot shortened by 18 pixels, and below it one tick per value of each series (every (n / 200)-th value of a long series), every series in a band of its own.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::rug {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::rug
