// Voxels: one axis-aligned cube per point, all merged into one mesh on the
// mesh page.
#pragma once

#include <array>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/_3d/mesh3d.h"

namespace tarn::_3d {

// The cube of half edge `half` around `centre`: its eight corners (low z face
// first, each face counter-clockwise from the low x, low y corner) and two
// triangles per face.
MeshPiece voxel_piece(const std::array<double, 3>& centre, double half);

// "build_voxels_chart": a cube of edge voxel_size (0.8 when absent) around
// each of the first min(len x, y, z) points. Never fails; no point gives the
// post-pass of the empty text.
html::Page build_voxels_chart(chart_input::Request& request);

}  // namespace tarn::_3d
