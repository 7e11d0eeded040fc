// The tick gauge: a half-circle track with the value arc, 21 ticks with five numbered labels, and a needle.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/common.h"

namespace tarn::gauge::tick {

// How far above the dial's centre the top scale label's letters reach.
double label_reach(const common::GaugeGeometry& g);

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g);

}  // namespace tarn::gauge::tick
