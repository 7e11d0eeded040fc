// The glow gauge: a thick value arc and a knob through a blur filter, over a dim track.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/common.h"

namespace tarn::gauge::glow {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g);

}  // namespace tarn::gauge::glow
