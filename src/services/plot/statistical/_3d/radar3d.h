// The 3D radar chart (drawing mode 3), "build_radar3d_chart": one closed
// polygon per series standing in the plane of the first and third axes, the
// polygons one behind the other along the second axis, with a slider that
// changes their spacing (`RG`).
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

// The empty text without axes (not even the post-pass runs).
html::Page build_radar3d_chart(chart_input::Request& request);

// `var RG={spacing, four decimals};` and the slider script.
std::string radar_script(double ring_gap);

}  // namespace tarn::_3d
