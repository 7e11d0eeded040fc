// The 3D globe (drawing mode 15), "build_globe3d_chart": points by latitude,
// longitude and value on a globe that carries the world map's outlines, which
// reach the page as the script array MAP.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

// The points kept of a ring of `count` points: every step-th (5 above 200
// points, 3 from 81, 2 from 31, else 1) and the last.
std::vector<std::size_t> kept_points(std::size_t count);

// "var MAP=[[x,y,...],...];\n": every ring of the world map, thinned, each
// point in ten-thousandths of the map's width and height.
const std::string& outline_script();

html::Page build_globe3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
