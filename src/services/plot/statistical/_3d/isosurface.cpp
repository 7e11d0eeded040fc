#include "services/plot/statistical/_3d/isosurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "kit/numfmt.h"

namespace tarn::_3d {
namespace {

// Grid offsets (i, j, k) of a cell's eight corners, in corner order.
constexpr std::size_t CELL_CORNERS[8][3] = {
    {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
};

// The six tetrahedra of a cell, as corner numbers: all share the diagonal
// from corner 0 to corner 6 and fan around it through 1, 2, 3, 7, 4, 5.
constexpr std::size_t TETRAHEDRA[6][4] = {
    {0, 1, 2, 6}, {0, 2, 3, 6}, {0, 3, 7, 6}, {0, 7, 4, 6}, {0, 4, 5, 6}, {0, 5, 1, 6},
};

// The corners of each tetrahedron as bits of a cell's corner mask.
constexpr unsigned mask_of(const std::size_t (&corners)[4]) {
    unsigned m = 0;
    for (std::size_t c : corners) m |= 1u << c;
    return m;
}
constexpr unsigned TETRAHEDRON_MASKS[6] = {mask_of(TETRAHEDRA[0]), mask_of(TETRAHEDRA[1]), mask_of(TETRAHEDRA[2]),
                                           mask_of(TETRAHEDRA[3]), mask_of(TETRAHEDRA[4]), mask_of(TETRAHEDRA[5])};

// Ascending angle; an angle that is not a number after every other.
bool before(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

void quad_triangles(std::array<Point3, 4> p, const Point3& outward, TetTriangles& out) {
    Point3 centre{0, 0, 0};
    for (const Point3& q : p)
        for (std::size_t c = 0; c < 3; ++c) centre[c] += q[c];
    centre = over(centre, 4);
    const Point3 from_centre = minus(p[0], centre);
    const Point3 u = over(from_centre, std::max(length(from_centre), 1e-12));
    Point3 n = cross(minus(p[1], p[0]), minus(p[2], p[0]));
    if (dot(n, outward) < 0) n = times(n, -1.0);
    const Point3 nu = cross(n, u);
    const Point3 w = over(nu, std::max(length(nu), 1e-12));
    std::array<double, 4> angle;
    for (std::size_t k = 0; k < 4; ++k) {
        const Point3 r = minus(p[k], centre);
        angle[k] = std::atan2(dot(r, w), dot(r, u));
    }
    // Insertion sort: stable, and defined for angles that are not numbers.
    for (std::size_t k = 1; k < 4; ++k) {
        for (std::size_t m = k; m > 0 && before(angle[m], angle[m - 1]); --m) {
            std::swap(angle[m], angle[m - 1]);
            std::swap(p[m], p[m - 1]);
        }
    }
    out.count = 2;
    out.triangles[0] = {p[0], p[1], p[2]};
    out.triangles[1] = {p[0], p[2], p[3]};
}

void append(MeshArrays& mesh, const TetTriangles& found) {
    for (std::size_t t = 0; t < found.count; ++t) {
        for (const Point3& p : found.triangles[t]) {
            mesh.indices.push_back(static_cast<std::int64_t>(mesh.x.size()));
            mesh.x.push_back(p[0]);
            mesh.y.push_back(p[1]);
            mesh.z.push_back(p[2]);
        }
    }
}

}  // namespace

TetTriangles march_tet(const std::array<TetCorner, 4>& corners, double level) {
    TetTriangles out;
    std::array<std::size_t, 4> inside{}, outside{};
    std::size_t n_in = 0, n_out = 0;
    // The positions of the inside and of the outside corners summed, each in
    // corner order.
    Point3 sum_in{0, 0, 0}, sum_out{0, 0, 0};
    for (std::size_t k = 0; k < 4; ++k) {
        const double s = corners[k].value;
        if (std::isnan(s)) return out;
        const bool above = s >= level;
        (above ? inside[n_in++] : outside[n_out++]) = k;
        Point3& sum = above ? sum_in : sum_out;
        for (std::size_t c = 0; c < 3; ++c) sum[c] += corners[k].at[c];
    }
    if (n_in == 0 || n_out == 0) return out;
    // From the mean of the inside corners to the mean of the outside ones.
    Point3 outward;
    for (std::size_t c = 0; c < 3; ++c)
        outward[c] = sum_out[c] / static_cast<double>(n_out) - sum_in[c] / static_cast<double>(n_in);

    std::array<Point3, 4> p;
    std::size_t n_points = 0;
    for (std::size_t a = 0; a < n_in; ++a) {
        const TetCorner& from = corners[inside[a]];
        for (std::size_t b = 0; b < n_out; ++b) {
            const TetCorner& to = corners[outside[b]];
            const double step = to.value - from.value;
            const double t = std::fabs(step) < 1e-12 ? 0.5 : (level - from.value) / step;
            for (std::size_t c = 0; c < 3; ++c) p[n_points][c] = from.at[c] + t * (to.at[c] - from.at[c]);
            ++n_points;
        }
    }
    if (n_points == 4) {
        quad_triangles(p, outward, out);
        return out;
    }
    if (dot(cross(minus(p[1], p[0]), minus(p[2], p[0])), outward) < 0) std::swap(p[1], p[2]);
    out.count = 1;
    out.triangles[0] = {p[0], p[1], p[2]};
    return out;
}

MeshArrays extract_isosurface(const std::vector<double>& xs, const std::vector<double>& ys,
                              const std::vector<double>& zs, const std::vector<double>& field, double level) {
    MeshArrays mesh;
    const std::size_t nx = xs.size(), ny = ys.size(), nz = zs.size();
    if (nx < 2 || ny < 2 || nz < 2) return mesh;
    // A wrapped product could pass a short field and read past its end.
    if (field.size() < kit::sat_mul_u64(kit::sat_mul_u64(nx, ny), nz)) return mesh;
    const double* f = field.data();

    // How many nodes of each grid row (fixed j and k) are at or above the
    // level: a row of cells whose four node rows are all on one side holds no
    // surface and is passed over whole.
    std::vector<std::uint32_t> above_in_row(ny * nz);
    for (std::size_t row = 0; row < ny * nz; ++row) {
        const double* values = f + row * nx;
        std::uint32_t above = 0;
        for (std::size_t i = 0; i < nx; ++i) above += values[i] >= level ? 1 : 0;
        above_in_row[row] = above;
    }
    auto crosses = [&](std::size_t j, std::size_t k) {
        const std::uint64_t above = std::uint64_t{above_in_row[j + ny * k]} + above_in_row[j + 1 + ny * k] +
                                    above_in_row[j + ny * (k + 1)] + above_in_row[j + 1 + ny * (k + 1)];
        return above != 0 && above != 4 * std::uint64_t{nx};
    };

    // Room for the most a crossing row can yield, so the lists grow in few steps.
    std::size_t crossing_rows = 0;
    for (std::size_t k = 0; k + 1 < nz; ++k)
        for (std::size_t j = 0; j + 1 < ny; ++j) crossing_rows += crosses(j, k) ? 1 : 0;
    const std::size_t room = std::min<std::size_t>(kit::sat_mul_u64(crossing_rows, 8 * nx), std::size_t{1} << 24);
    mesh.x.reserve(room);
    mesh.y.reserve(room);
    mesh.z.reserve(room);
    mesh.indices.reserve(room);

    std::array<TetCorner, 8> cell;
    std::array<TetCorner, 4> tet;
    for (std::size_t k = 0; k + 1 < nz; ++k) {
        for (std::size_t j = 0; j + 1 < ny; ++j) {
            if (!crosses(j, k)) continue;
            // Rows j and j + 1 of layers k and k + 1 of `field`.
            const double* r00 = f + nx * (j + ny * k);
            const double* r10 = f + nx * (j + 1 + ny * k);
            const double* r01 = f + nx * (j + ny * (k + 1));
            const double* r11 = f + nx * (j + 1 + ny * (k + 1));
            for (std::size_t i = 0; i + 1 < nx; ++i) {
                // The corner values in corner order, and bit c set where corner
                // c is at or above the level.
                const double values[8] = {r00[i], r00[i + 1], r10[i + 1], r10[i],
                                          r01[i], r01[i + 1], r11[i + 1], r11[i]};
                unsigned above = 0;
                for (std::size_t c = 0; c < 8; ++c) above |= (values[c] >= level ? 1u : 0u) << c;
                // No tetrahedron of a cell wholly on one side crosses the level.
                if (above == 0 || above == 0xFF) continue;
                for (std::size_t c = 0; c < 8; ++c) cell[c].value = values[c];
                for (std::size_t c = 0; c < 8; ++c) {
                    const auto& [di, dj, dk] = CELL_CORNERS[c];
                    cell[c].at = {xs[i + di], ys[j + dj], zs[k + dk]};
                }
                for (std::size_t t = 0; t < 6; ++t) {
                    const unsigned own = above & TETRAHEDRON_MASKS[t];
                    // All four at or above the level, or none (below it or NaN): nothing.
                    if (own == 0 || own == TETRAHEDRON_MASKS[t]) continue;
                    for (std::size_t c = 0; c < 4; ++c) tet[c] = cell[TETRAHEDRA[t][c]];
                    append(mesh, march_tet(tet, level));
                }
            }
        }
    }
    return mesh;
}

html::Page build_isosurface_chart(chart_input::Request& read) {
    const chart_input::ChartRequest& request = read.records();
    const chart_input::ChartArgs& args = request.args;
    static const std::vector<double> NONE;
    // A field short of one value per point of the grid has no surface to
    // draw: the caller is told why the page is empty, not left to guess.
    if (args.x && args.y && args.z && args.x->size() > 1 && args.y->size() > 1 && args.z->size() > 1) {
        const std::uint64_t points = kit::sat_mul_u64(kit::sat_mul_u64(args.x->size(), args.y->size()), args.z->size());
        const std::size_t given = args.field ? args.field->size() : 0;
        if (given < points)
            std::fprintf(stderr,
                         "tarnwick: isosurface field holds %zu values, but x, y and z span %zu x %zu x %zu = %llu points "
                         "(one value each); nothing drawn\n",
                         given, args.x->size(), args.y->size(), args.z->size(), static_cast<unsigned long long>(points));
    }
    const MeshArrays mesh =
        extract_isosurface(args.x ? *args.x : NONE, args.y ? *args.y : NONE, args.z ? *args.z : NONE,
                           args.field ? *args.field : NONE, request.opts.iso_level.value_or(0.0));
    return render_mesh3d_html(mesh, false, request);
}

}  // namespace tarn::_3d
