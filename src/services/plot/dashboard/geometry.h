// Path geometry of the dashboard: smooth SVG paths through points, and the
// point lists the canvas methods receive from Python.
#pragma once

#include <string>
#include <vector>

#include "services/plot/dashboard/element.h"

namespace tarn::dashboard::geometry {

// SVG path data of the uniform Catmull-Rom spline through `pts` as cubic
// Bézier segments, the tangents scaled by `tension` (1 the standard spline, 0
// a polyline of cubic segments). "" for no point, "M x,y" for one; every
// number with two decimals (NaN as "NaN", the infinities as "inf", "-inf").
std::string catmull_rom(const Points& pts, double tension);

// (first, second) of every inner list with at least two numbers, in order;
// shorter inner lists are dropped.
Points parse_pts(const std::vector<std::vector<double>>& lists);

}  // namespace tarn::dashboard::geometry
