/*
 * Turns a vector field into one mesh: each point and its scaled vector become a small closed cone,
 * and the cones are merged and drawn by the mesh page. All failures on the way end in a failure
 * page instead of an exception.
 */
#include "services/plot/statistical/_3d/cone3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/_3d/shape_field.h"

namespace tarn::_3d {
namespace {

using Vec = std::array<double, 3>;

constexpr std::size_t RING = 12;
// The ring plus the tip and the base centre, 14 in all; cone_piece must push exactly this layout,
// as its triangles use fixed indices.
constexpr std::size_t CONE_VERTICES = RING + 2;

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double length(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// `a` over its length, the length floored at 1e-9 (a zero vector stays zero).
Vec unit(const Vec& a) {
    const double l = std::max(length(a), 1e-9);
    return {a[0] / l, a[1] / l, a[2] / l};
}

// An absent list counts as length 0, so a request without w yields no cones even when the other
// five are full.
std::size_t shortest(std::initializer_list<const std::optional<std::vector<double>>*> lists) {
    std::size_t n = SIZE_MAX;
    for (const auto* list : lists) n = std::min(n, *list ? (*list)->size() : 0);
    return n;
}

}  // namespace

MeshPiece cone_piece(const Vec& base, const Vec& vec, double radius) {
    // A zero vector gives a zero direction and zero axes, so all 14 vertices fall on the base
    // point and nothing becomes NaN.
    const Vec d = unit(vec);
    // The ring's plane: two axes across the cone's direction, found from
    // whichever of z and x lies farther from it.
    const Vec reference = std::fabs(d[2]) < 0.9 ? Vec{0, 0, 1} : Vec{1, 0, 0};
    const Vec e1 = unit(cross(reference, d));
    // Already of unit length, since d and e1 are perpendicular unit vectors. For vec (0,0,2) the
    // axes are (0,-1,0) and (1,0,0).
    const Vec e2 = cross(d, e1);
    MeshPiece piece;
    piece.vertices.reserve(CONE_VERTICES);
    piece.triangles.reserve(2 * RING);
    piece.vertices.push_back({base[0] + vec[0], base[1] + vec[1], base[2] + vec[2]});
    piece.vertices.push_back(base);
    for (std::size_t k = 0; k < RING; ++k) {
        const double theta = static_cast<double>(k) * 2 * std::numbers::pi / RING;
        const double c = radius * std::cos(theta), s = radius * std::sin(theta);
        piece.vertices.push_back(
            {base[0] + c * e1[0] + s * e2[0], base[1] + c * e1[1] + s * e2[1], base[2] + c * e1[2] + s * e2[2]});
    }
    for (std::uint64_t k = 0; k < RING; ++k) {
        // Ring points sit at indices 2 to 13. Step 0 joins 2 to 3, and step 11 joins 13 back to 2,
        // closing the ring.
        const std::uint64_t next = k + 1 < RING ? k + 3 : 2;
        piece.triangles.push_back({0, k + 2, next});  // side
        piece.triangles.push_back({1, next, k + 2});  // base
    }
    return piece;
}

html::Page build_cone_chart(chart_input::Request& read) {
    try {
        const chart_input::ChartRequest& request = read.records();
        const chart_input::ChartArgs& a = request.args;
        const std::size_t n =
            shapes_that_fit(shortest({&a.x, &a.y, &a.z, &a.u, &a.v, &a.w}), CONE_VERTICES, "cone chart");
        const double scale = request.opts.cone_size.value_or(1.0);
        std::vector<MeshPiece> pieces;
        pieces.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The base radius follows the scale but not the vector's length: cone_size 2 with
            // vector (0,0,1) gives height 2 and radius 0.7.
            const Vec vec{scale * (*a.u)[i], scale * (*a.v)[i], scale * (*a.w)[i]};
            pieces.push_back(cone_piece({(*a.x)[i], (*a.y)[i], (*a.z)[i]}, vec, 0.35 * scale));
        }
        // Merged in a statement of its own, so the pieces are gone before the page is written.
        const MeshArrays mesh = merge_meshes(std::move(pieces));
        return render_mesh3d_html(mesh, false, request);
    } catch (...) {
        return html::failed("cone chart", &html::apply_bg3d);
    }
}

}  // namespace tarn::_3d
