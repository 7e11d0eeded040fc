// The basic gauge: faint bands over a half circle, the value arc in its band colour, a needle and a hub.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/common.h"

namespace tarn::gauge::basic {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g);

}  // namespace tarn::gauge::basic
