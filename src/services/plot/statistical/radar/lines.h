// The lines radar: each series an unfilled polygon outline with a dot on every corner.
#pragma once

#include <string>

#include "services/plot/statistical/radar/common.h"

namespace tarn::radar::lines {

// The series groups of the variant, between the grid and the legend.
void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l);

}  // namespace tarn::radar::lines
