// The stacked radar: each series a layer on the running totals of the series
// before it (negative values count 0), the outermost layer drawn first.
#pragma once

#include <string>

#include "services/plot/statistical/radar/common.h"

namespace tarn::radar::stacked {

// The value of the outer ring, `radius` pixels out: the largest stacked
// total, at least 1 unless that would press every layer into the centre.
double scale(const RadarSpec& spec, double radius);

// The layers, between the grid and the legend; `l.scale` must be `scale`.
void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l);

}  // namespace tarn::radar::stacked
