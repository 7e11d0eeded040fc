// Edges of the area page's paths: a path continued through a list of points as
// straight segments, steps or a smooth curve. Every number in the kit's
// two-decimal form.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "services/plot/statistical/area/spec.h"

namespace tarn::area {

// A point of an area edge in picture pixels.
struct Point {
    double x = 0;
    double y = 0;
};

// Appends " x,y" after `command` ("L", "C", ...): the command letter, then the
// pair.
void append_point(std::string& out, char command, Point p);

// Continues a path through `points` (the caller has already moved or drawn to
// the first one):
// - Straight: " Lx,y" for every point, the first included (a zero-length
//   segment to where the path stands);
// - Steps: each value held to half-way towards its neighbours, with a vertical
//   jump at the midpoint between two points;
// - Smooth: one cubic segment per neighbouring pair, the uniform Catmull-Rom
//   spline through every point with the end points repeated (two points: one
//   straight segment to the second).
// Fewer than two points append nothing (the renderer never passes them).
void append_curve(std::string& out, std::span<const Point> points, AreaStyle::Curve curve);

}  // namespace tarn::area
