// The polar bar radar: on every axis one wedge per series, side by side, together filling 78 % of the axis' room.
#pragma once

#include <string>

#include "services/plot/statistical/radar/common.h"

namespace tarn::radar::polar_bar {

// The series groups of the variant, between the grid and the legend.
void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l);

}  // namespace tarn::radar::polar_bar
