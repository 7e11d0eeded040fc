// The three-quarter gauge: a 270-degree arc of faint bands open at the bottom, the value arc over them.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/common.h"

namespace tarn::gauge::arc270 {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g);

}  // namespace tarn::gauge::arc270
