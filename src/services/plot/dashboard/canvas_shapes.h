// The shapes of a canvas that need more than one appended element: points on
// a circle by angle, and Voronoi cells of a set of sites clipped to a
// rectangle. Single shapes are appended as elements with `Canvas::append`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/dashboard/canvas_core.h"

namespace tarn::dashboard {

// The point at `deg` degrees (0 straight up, growing clockwise) on the circle
// of centre (cx, cy) and radius r.
Pt polar(double cx, double cy, double r, double deg);

// How the cells of `voronoi` are drawn.
struct CellStyle {
    std::string stroke;
    double stroke_width = 1.0;
    double opacity = 1.0;
    Layer layer = Layer::Fg;
    std::string name_prefix;
};

// The Voronoi cell of every site within the rectangle (x, y, w, h), by
// clipping the rectangle against the bisector of every other site in site
// order. Each cell with three vertices or more is appended as a polygon
// named "{name_prefix}{site number}" and filled with `fills[site number]`
// (or "none"); answers the new element indices in site order.
std::vector<std::uint64_t> voronoi(Canvas& canvas, const Points& sites, const Box& rect,
                                   const std::vector<std::string>* fills, const CellStyle& style);

// The cell of site `i` alone (no element appended): the polygon the
// procedure above keeps for it, possibly with fewer than three vertices.
Points voronoi_cell(const Points& sites, std::size_t i, const Box& rect);

}  // namespace tarn::dashboard
