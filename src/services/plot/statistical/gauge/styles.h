// The table of drawn gauge styles: each style's layout factors and its draw
// operation, read by the entry and by the sparkline style for its base style.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/common.h"

namespace tarn::gauge {

using Draw = void (*)(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g);

struct StyleRoute {
    double centre_height;  // centre at this share of the height
    double radius;         // radius as this share of the smaller side
    Draw draw;
};

// The row of `style`; the sparkline's row draws the basic gauge.
const StyleRoute& style_route(GaugeVariant::Code style);

}  // namespace tarn::gauge
