// Isosurfaces: the level surface of a scalar field sampled on a rectilinear
// grid, cut out by marching tetrahedra and drawn on the mesh page (drawing
// mode 17). Every grid cell is split into six tetrahedra around its diagonal
// from corner 0 to corner 6; each tetrahedron the level crosses yields one
// triangle or a quadrilateral split in two, facing the side below the level.
// The triangles share no vertices.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/_3d/mesh3d.h"
#include "services/plot/statistical/_3d/vec3.h"

namespace tarn::_3d {

// One corner of a tetrahedron: its position and the field's value there.
struct TetCorner {
    Point3 at;
    double value;
};

// What one tetrahedron yields: `count` (0, 1 or 2) triangles, each three
// points in winding order.
struct TetTriangles {
    std::size_t count = 0;
    std::array<std::array<Point3, 3>, 2> triangles;
};

// The step for one tetrahedron at `level`. Corners at or above the level are
// inside, the others outside; the crossing points (inside before outside, each
// in corner order) are interpolated on the edges between them. Three points
// make a triangle, four a quadrilateral walked by angle around its centre and
// split along its first diagonal; either way the normal (second - first) x
// (third - first) points away from the inside corners. A point whose angle is
// not a number (coordinates beyond the double range) goes after the others,
// in the order it was made. A corner value that is not a number yields nothing.
TetTriangles march_tet(const std::array<TetCorner, 4>& corners, double level);

// The surface of `field` (x fastest, then y, then z) over the grid `xs` by
// `ys` by `zs` at `level`: three vertices per triangle, the index list 0, 1,
// 2, ... Empty when an axis has fewer than two coordinates or `field` holds
// fewer than len(xs) * len(ys) * len(zs) values (a product held at the
// largest value, never wrapped).
MeshArrays extract_isosurface(const std::vector<double>& xs, const std::vector<double>& ys,
                              const std::vector<double>& zs, const std::vector<double>& field, double level);

// "build_isosurface_chart": `x`, `y`, `z` as the grid, `field` as its values,
// `iso_level` (0 when absent) as the level; the mesh page through the 3D
// post-pass (the post-pass of the empty text when nothing crosses the level).
html::Page build_isosurface_chart(chart_input::Request& request);

}  // namespace tarn::_3d
