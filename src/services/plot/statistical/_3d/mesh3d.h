// Triangle meshes on the 3D page (drawing mode 17): the two mesh types every
// mesh chart shares, the merge of several shapes into one mesh, a height grid
// turned into triangles, the mesh page, and the mesh, surface and wireframe
// builders.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

// One shape before merging; triangles index its own vertices.
struct MeshPiece {
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::array<std::uint64_t, 3>> triangles;
};

// A mesh as the page takes it: vertex coordinates and a flat list of vertex
// indices, three a triangle.
struct MeshArrays {
    std::vector<double> x, y, z;
    std::vector<std::int64_t> indices;
};

// The pieces one after the other, each piece's indices moved past the
// vertices before it.
MeshArrays merge_meshes(std::vector<MeshPiece> pieces);

struct HeightGrid {
    std::vector<double> xs;                 // one per column
    std::vector<double> ys;                 // one per row
    std::vector<std::vector<double>> rows;  // heights, row by row
};

// `matrix` as rows; `x` (else 0, 1, ... over the first row) and `y` (else 0,
// 1, ... over the rows) as positions.
HeightGrid grid_from_args(const chart_input::ChartArgs& args);

// Vertices row by row (row r holds min(its length, number of xs) of them,
// numbered on from the rows before it), two triangles per cell whose four
// corners exist: (p, p + 1, q) and (p + 1, q + 1, q), p the cell's corner in
// its row and q the same column in the next row.
MeshArrays grid_to_mesh(const std::vector<double>& xs, const std::vector<double>& ys,
                        const std::vector<std::vector<double>>& rows);

// `var TI=[…];var WIRE=true|false;`.
std::string mesh_script(const std::vector<std::int64_t>& indices, bool wire);

// The mesh page of the request's frame values (axis titles "", "", "Z" by
// default), through the 3D post-pass.
html::Page render_mesh3d_html(const MeshArrays& mesh, bool wire, const chart_input::ChartRequest& request);

// "build_mesh3d_chart": `x`, `y`, `z` as vertices, (`mesh_i`, `mesh_j`,
// `mesh_k`) as triangles; a triangle naming a vertex the page does not hold
// (outside 0 to min(len x, y, z) - 1) is left out.
html::Page build_mesh3d_chart(chart_input::Request& request);

// "build_surface3d_chart" and "build_wireframe3d_chart": the height grid of
// `matrix`, filled or as triangle outlines.
html::Page build_surface3d_chart(chart_input::Request& request);
html::Page build_wireframe3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
