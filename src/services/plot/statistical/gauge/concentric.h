// The concentric gauge: the value on an outer half ring, the comparison (or an echo of the value) inside.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/common.h"

namespace tarn::gauge::concentric {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g);

}  // namespace tarn::gauge::concentric
