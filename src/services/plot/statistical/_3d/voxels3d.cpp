#include "services/plot/statistical/_3d/voxels3d.h"

#include <algorithm>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/_3d/shape_field.h"

namespace tarn::_3d {
namespace {

constexpr std::size_t CUBE_VERTICES = 8;

// clang-format off
// Corner k of the cube as signs of its offsets from the centre.
constexpr int CORNERS[CUBE_VERTICES][3] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
    {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1},
};
constexpr std::array<std::uint64_t, 3> FACES[12] = {
    {0, 2, 1}, {0, 3, 2},  // low z
    {4, 5, 6}, {4, 6, 7},  // high z
    {0, 4, 7}, {0, 7, 3},  // low x
    {1, 2, 6}, {1, 6, 5},  // high x
    {0, 1, 5}, {0, 5, 4},  // low y
    {3, 7, 6}, {3, 6, 2},  // high y
};
// clang-format on

}  // namespace

MeshPiece voxel_piece(const std::array<double, 3>& centre, double half) {
    MeshPiece piece;
    piece.vertices.reserve(CUBE_VERTICES);
    for (const auto& sign : CORNERS) {
        piece.vertices.push_back({centre[0] + sign[0] * half, centre[1] + sign[1] * half, centre[2] + sign[2] * half});
    }
    piece.triangles.assign(std::begin(FACES), std::end(FACES));
    return piece;
}

html::Page build_voxels_chart(chart_input::Request& read) {
    try {
        const chart_input::ChartRequest& request = read.records();
        const chart_input::ChartArgs& a = request.args;
        const std::size_t points = std::min({a.x ? a.x->size() : 0, a.y ? a.y->size() : 0, a.z ? a.z->size() : 0});
        const std::size_t n = shapes_that_fit(points, CUBE_VERTICES, "voxel chart");
        const double half = request.opts.voxel_size ? 0.5 * *request.opts.voxel_size : 0.4;
        std::vector<MeshPiece> pieces;
        pieces.reserve(n);
        for (std::size_t i = 0; i < n; ++i) pieces.push_back(voxel_piece({(*a.x)[i], (*a.y)[i], (*a.z)[i]}, half));
        // Merged in a statement of its own, so the pieces are gone before the page is written.
        const MeshArrays mesh = merge_meshes(std::move(pieces));
        return render_mesh3d_html(mesh, false, request);
    } catch (...) {
        return html::failed("voxel chart", &html::apply_bg3d);
    }
}

}  // namespace tarn::_3d
