// The sleek gauge: a broad grey half circle, the value arc of the same width and a large whole-number value.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/common.h"

namespace tarn::gauge::sleek {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g);

}  // namespace tarn::gauge::sleek
