// Cone fields: one cone per point of a vector field, standing on the point and
// pointing along its vector, all merged into one mesh on the mesh page.
#pragma once

#include <array>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/_3d/mesh3d.h"

namespace tarn::_3d {

// The cone of the vector `vec` (already scaled) at `base`: the tip, the base
// centre, then twelve ring points of radius `radius` in angle order; twelve
// side and twelve base triangles, one side and one base per ring step.
MeshPiece cone_piece(const std::array<double, 3>& base, const std::array<double, 3>& vec, double radius);

// "build_cone_chart": the first min(len x, y, z, u, v, w) points, each the
// cone of cone_size * (u, v, w) with base radius 0.35 * cone_size
// (cone_size 1 when absent). Never fails; no point gives the post-pass of the
// empty text.
html::Page build_cone_chart(chart_input::Request& request);

}  // namespace tarn::_3d
