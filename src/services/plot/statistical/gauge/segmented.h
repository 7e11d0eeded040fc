// The segmented gauge: fourteen separate arc pieces, lit in the value's band colour up to the value.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/common.h"

namespace tarn::gauge::segmented {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g);

}  // namespace tarn::gauge::segmented
