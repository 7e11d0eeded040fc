// The markers radar: each series a faint outline with a hollow ring on every corner.
#pragma once

#include <string>

#include "services/plot/statistical/radar/common.h"

namespace tarn::radar::markers {

// The series groups of the variant, between the grid and the legend.
void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l);

}  // namespace tarn::radar::markers
