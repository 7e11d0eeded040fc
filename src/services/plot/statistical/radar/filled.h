// The filled radar: each series a filled polygon without edge, the largest (by the sum of its values) drawn first so the smaller lie on top.
#pragma once

#include <string>

#include "services/plot/statistical/radar/common.h"

namespace tarn::radar::filled {

// The series groups of the variant, between the grid and the legend.
void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l);

}  // namespace tarn::radar::filled
