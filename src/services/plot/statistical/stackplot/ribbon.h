// The ribbon stackplot: the stacks from zero drawn as smoothed bands, each
// filled with a vertical gradient of its colour over a soft drop shadow.
#pragma once

#include <span>
#include <string>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/stackplot/spec.h"

namespace tarn::stackplot::ribbon {

// A point of a band edge in picture pixels.
struct Point {
    double x = 0;
    double y = 0;
};

// Continues a path standing at points[0] through the rest: quadratic pieces
// whose control points are the inner points and whose ends are the midpoints
// between neighbours, then a straight piece to the last point ("Qx,y mx,my"
// ... "Lx,y"). Two points give one "L"; fewer write nothing. No "M", no "Z".
void push_smooth(std::string& out, std::span<const Point> points);

// The gradient and shadow definitions of every band, then the bands, written
// into the frame's page after the label row.
void draw(tarn::common::Frame& frame, const StackplotSpec& spec, const Prepared& prepared, double dx);

}  // namespace tarn::stackplot::ribbon
