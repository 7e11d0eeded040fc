// Isosurfaces: one tetrahedron at a time, then whole grids.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "services/plot/statistical/_3d/isosurface.h"

namespace _3d = tarn::_3d;
using _3d::Point3;

namespace {

// The unit tetrahedron of a cell's first six: corners 0, 1, 2 and 6 of the unit cube.
constexpr Point3 TET_AT[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};

std::array<_3d::TetCorner, 4> tet(const std::array<double, 4>& values) {
    std::array<_3d::TetCorner, 4> corners;
    for (std::size_t k = 0; k < 4; ++k) corners[k] = {TET_AT[k], values[k]};
    return corners;
}

Point3 normal_of(const std::array<Point3, 3>& t) { return _3d::cross(_3d::minus(t[1], t[0]), _3d::minus(t[2], t[0])); }

// From the mean of the corners at or above `level` to the mean of the others.
Point3 outward(const std::array<_3d::TetCorner, 4>& corners, double level) {
    Point3 in{0, 0, 0}, out{0, 0, 0};
    int n_in = 0, n_out = 0;
    for (const auto& c : corners) {
        Point3& sum = c.value >= level ? in : out;
        (c.value >= level ? n_in : n_out) += 1;
        sum = _3d::plus(sum, c.at);
    }
    return _3d::minus(_3d::times(out, 1.0 / n_out), _3d::times(in, 1.0 / n_in));
}

TEST(Isosurface, OneCellAroundItsLastCorner) {
    // Field 1 at corner 6 (the last node), 0 elsewhere: every tetrahedron holds
    // corner 6 alone above 0.5, so each yields the midpoints of its edges from it.
    const std::vector<double> axis{0, 1};
    const std::vector<double> field{0, 0, 0, 0, 0, 0, 0, 1};
    const _3d::MeshArrays mesh = _3d::extract_isosurface(axis, axis, axis, field, 0.5);
    ASSERT_EQ(mesh.x.size(), 18u);
    for (std::int64_t i = 0; i < 18; ++i) EXPECT_EQ(mesh.indices[static_cast<std::size_t>(i)], i);
    const Point3 first[3] = {{0.5, 0.5, 0.5}, {1, 1, 0.5}, {1, 0.5, 0.5}};
    for (std::size_t v = 0; v < 3; ++v) EXPECT_EQ((Point3{mesh.x[v], mesh.y[v], mesh.z[v]}), first[v]);
    for (std::size_t t = 0; t < 6; ++t) {
        std::array<Point3, 3> tri;
        for (std::size_t v = 0; v < 3; ++v) tri[v] = {mesh.x[3 * t + v], mesh.y[3 * t + v], mesh.z[3 * t + v]};
        // Away from corner 6 at (1, 1, 1).
        EXPECT_LT(_3d::dot(normal_of(tri), _3d::minus(Point3{1, 1, 1}, tri[0])), 0) << "triangle " << t;
        for (const Point3& p : tri) EXPECT_EQ(_3d::length(_3d::minus(p, {1, 1, 1})) > 0.49, true);
    }
}

TEST(Isosurface, TetrahedronCases) {
    struct Case {
        std::array<double, 4> values;
        double level;
        std::size_t triangles;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0.5, 0.5}, 0.5, 0},                            // every corner at the level counts as inside
        {{0, 0.1, 0.2, 0.3}, 0.5, 0},                              // every corner below
        {{1, 0, 0, 0}, 0.5, 1},                                    // one inside
        {{1, 1, 1, 0}, 0.5, 1},                                    // one outside
        {{1, 0, 1, 0}, 0.5, 2},                                    // two and two
        {{0, 1, 1, 0}, 0.5, 2},         {{NAN, 1, 0, 0}, 0.5, 0},  // a value that is not a number: no surface there
        {{1, 0, 0, 0}, NAN, 0},
    };
    for (const Case& c : cases) {
        const auto corners = tet(c.values);
        const _3d::TetTriangles found = _3d::march_tet(corners, c.level);
        EXPECT_EQ(found.count, c.triangles) << c.values[0] << " " << c.values[1] << " " << c.values[2];
        if (found.count == 0) continue;
        const Point3 d = outward(corners, c.level);
        for (std::size_t t = 0; t < found.count; ++t) EXPECT_GT(_3d::dot(normal_of(found.triangles[t]), d), 0);
    }
}

TEST(Isosurface, QuadrilateralSplitAlongItsFirstDiagonal) {
    const _3d::TetTriangles found = _3d::march_tet(tet({1, 0, 1, 0}), 0.5);
    ASSERT_EQ(found.count, 2u);
    EXPECT_EQ(found.triangles[0][0], found.triangles[1][0]);
    EXPECT_EQ(found.triangles[0][2], found.triangles[1][1]);
    // The four crossing points are the midpoints of edges 0-1, 0-3, 2-1, 2-3.
    const Point3 expected[4] = {{0.5, 0, 0}, {0.5, 0.5, 0.5}, {1, 0.5, 0}, {1, 1, 0.5}};
    for (const Point3& p : expected) {
        int seen = 0;
        for (const auto& t : found.triangles)
            for (const Point3& q : t) seen += q == p ? 1 : 0;
        EXPECT_GE(seen, 1);
    }
}

TEST(Isosurface, CrossingPoints) {
    // A corner exactly at the level is inside and its crossing points sit on it.
    const _3d::TetTriangles on = _3d::march_tet(tet({0.5, 0, 0, 0}), 0.5);
    ASSERT_EQ(on.count, 1u);
    for (const Point3& p : on.triangles[0]) EXPECT_EQ(p, TET_AT[0]);
    // Values closer than 1e-12 on both sides of the level: the edge's midpoint.
    const _3d::TetTriangles close = _3d::march_tet(tet({0.5 + 4e-13, 0.5 - 4e-13, -1, -1}), 0.5);
    ASSERT_EQ(close.count, 1u);
    EXPECT_EQ(close.triangles[0][0], (Point3{0.5, 0, 0}));
    // Interpolated, not halved: 2 to -1 crosses 0 a third of the way along.
    const _3d::TetTriangles third = _3d::march_tet(tet({2, -1, -1, -1}), 0);
    ASSERT_EQ(third.count, 1u);
    EXPECT_DOUBLE_EQ(third.triangles[0][0][0], 2.0 / 3.0);
}

TEST(Isosurface, PointsBeyondTheDoubleRangeKeepTheirOrder) {
    // Every corner at x = 1.5e308: the centre of the crossing points overflows,
    // no angle is a number, and the points stay in the order they were made.
    std::array<_3d::TetCorner, 4> corners{
        {{{1.5e308, 0, 0}, 1}, {{1.5e308, 1, 0}, 1}, {{1.5e308, 0, 1}, 0}, {{1.5e308, 1, 1}, 0}}};
    const _3d::TetTriangles found = _3d::march_tet(corners, 0.5);
    ASSERT_EQ(found.count, 2u);
    const Point3 made[4] = {{1.5e308, 0, 0.5}, {1.5e308, 0.5, 0.5}, {1.5e308, 0.5, 0.5}, {1.5e308, 1, 0.5}};
    EXPECT_EQ(found.triangles[0][0], made[0]);
    EXPECT_EQ(found.triangles[0][1], made[1]);
    EXPECT_EQ(found.triangles[0][2], made[2]);
    EXPECT_EQ(found.triangles[1][2], made[3]);
}

TEST(Isosurface, GridsThatDrawNothing) {
    const std::vector<double> two{0, 1}, one{0};
    const std::vector<double> field{0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_TRUE(_3d::extract_isosurface(two, two, two, {0, 0, 0, 0, 0, 0, 0}, 0.5).x.empty());  // one short
    EXPECT_TRUE(_3d::extract_isosurface(one, two, two, field, 0.5).x.empty());
    EXPECT_TRUE(_3d::extract_isosurface(two, two, {}, field, 0.5).x.empty());
    // 2^22 coordinates on each axis: 2^66 nodes, which a 64-bit product
    // would wrap to 0 and pass with any field.
    const std::vector<double> long_axis(std::size_t{1} << 22);
    EXPECT_TRUE(_3d::extract_isosurface(long_axis, long_axis, long_axis, field, 0.5).x.empty());
    // Values past the grid's nodes change nothing.
    std::vector<double> longer = field;
    longer.insert(longer.end(), {5, 5, 5});
    EXPECT_EQ(_3d::extract_isosurface(two, two, two, longer, 0.5).x,
              _3d::extract_isosurface(two, two, two, field, 0.5).x);
}

TEST(Isosurface, CellsInGridOrderOnTheirOwnCoordinates) {
    // Two cells along x (coordinates 0, 1 and 5, taken as given): node (0, 0, 0)
    // above the level belongs to the first cell only, node (2, 1, 1) to the second.
    const std::vector<double> xs{0, 1, 5}, two{0, 1};
    std::vector<double> field(12, 0.0);
    field[0] = 1;                    // (0, 0, 0)
    field[2 + 3 * (1 + 2 * 1)] = 1;  // (2, 1, 1)
    const _3d::MeshArrays mesh = _3d::extract_isosurface(xs, two, two, field, 0.5);
    ASSERT_EQ(mesh.x.size(), 2u * 18u);  // six tetrahedra hold each corner
    for (std::size_t v = 0; v < 18; ++v) EXPECT_LE(mesh.x[v], 0.5);
    for (std::size_t v = 18; v < 36; ++v) EXPECT_GE(mesh.x[v], 3.0);
}

}  // namespace
