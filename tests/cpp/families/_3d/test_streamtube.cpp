// Stream tubes: the field estimate, streamlines, the tube around one, the
// budget of vertices and work, and the merged tubes of a request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "services/plot/statistical/_3d/streamtube.h"

namespace _3d = tarn::_3d;
using _3d::Point3;

namespace {

_3d::FieldSamples column_up() {
    // Three samples on the z axis, each with the vector (0, 0, 1).
    return {{0, 0, 0}, {0, 0, 0}, {0, 1, 2}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
}

Point3 vertex(const _3d::MeshArrays& mesh, std::size_t v) { return {mesh.x[v], mesh.y[v], mesh.z[v]}; }

void expect_near(const Point3& got, const Point3& want, double tolerance) {
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << "component " << c;
}

TEST(Streamtube, FieldEstimateWeighsEverySample) {
    const _3d::FieldSamples two{{0, 1}, {0, 0}, {0, 0}, {2, 0}, {0, 4}, {0, 0}};
    // Halfway: equal weights. On a sample: its weight 1e6 against 1 / (1 + 1e-6).
    expect_near(_3d::field_at(two, {0.5, 0, 0}), {1, 2, 0}, 1e-12);
    const double w_other = 1.0 / (1.0 + 1e-6);
    expect_near(_3d::field_at(two, {0, 0, 0}), {2 * 1e6 / (1e6 + w_other), 4 * w_other / (1e6 + w_other), 0}, 1e-12);
    EXPECT_EQ(_3d::field_at({}, {0, 0, 0}), (Point3{0, 0, 0}));
}

TEST(Streamtube, ThreeSamplesClimbingTheZAxis) {
    const _3d::MeshArrays mesh = _3d::streamtube_mesh(column_up(), std::nullopt, 0.3);
    // D = 2, 30 steps of 1/30; 248 vertices and 480 triangles per tube.
    ASSERT_EQ(mesh.x.size(), 3u * 248u);
    ASSERT_EQ(mesh.indices.size(), 3u * 480u * 3u);
    // T = (0, 0, 1), N = (0, -1, 0), B = (1, 0, 0) all along.
    const double c2 = 6.123233995736766e-17, s4 = 1.2246467991473532e-16;
    EXPECT_EQ(vertex(mesh, 0), (Point3{0, -0.3, 0}));
    EXPECT_EQ(vertex(mesh, 2), (Point3{0.3, -0.3 * c2, 0}));
    EXPECT_EQ(vertex(mesh, 4), (Point3{0.3 * s4, 0.3, 0}));
    for (std::size_t k = 0; k <= 30; ++k) EXPECT_NEAR(mesh.z[8 * k], k / 30.0, 1e-12);
    expect_near(vertex(mesh, 248 + 8 * 30), {0, -0.3, 2}, 1e-12);
    // The second tube's indices start past the first tube's vertices.
    const std::int64_t first[6] = {0, 1, 9, 0, 9, 8};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh.indices[i], first[i]);
        EXPECT_EQ(mesh.indices[1440 + i], first[i] + 248);
    }
}

TEST(Streamtube, TrianglesFaceAwayFromTheAxis) {
    const _3d::MeshArrays mesh = _3d::streamtube_mesh(column_up(), 4, 0.3);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Point3 a = vertex(mesh, mesh.indices[t]), b = vertex(mesh, mesh.indices[t + 1]),
                     c = vertex(mesh, mesh.indices[t + 2]);
        const Point3 n = _3d::cross(_3d::minus(b, a), _3d::minus(c, a));
        const Point3 centre = _3d::times(_3d::plus(_3d::plus(a, b), c), 1.0 / 3);
        EXPECT_GT(_3d::dot(n, Point3{centre[0], centre[1], 0}), 0) << "triangle " << t / 3;
    }
}

TEST(Streamtube, OneSampleAndAZeroField) {
    // One sample: D = 1e-6, radius 1e-6, a segment of 1e-6 / 2 times the vector.
    const _3d::MeshArrays one = _3d::streamtube_mesh({{1}, {2}, {3}, {0}, {2}, {0}}, std::nullopt, std::nullopt);
    ASSERT_EQ(one.x.size(), 248u);
    // Ring 30 at angle 0: the end point plus r N, N = (0, 0, 1) x T = (-1, 0, 0).
    expect_near(vertex(one, 8 * 30), {1 - 1e-6, 2 + 1e-6, 3}, 1e-13);
    // A zero field: every ring on the seed, in the horizontal plane.
    const _3d::MeshArrays still = _3d::streamtube_mesh({{0, 4}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}}, 2, 0.5);
    ASSERT_EQ(still.x.size(), 2u * 24u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(vertex(still, 8 * k), (Point3{0, -0.5, 0}));
        EXPECT_EQ(vertex(still, 8 * k + 2), (Point3{0.5, -0.5 * 6.123233995736766e-17, 0}));
    }
}

TEST(Streamtube, StepsAndRadiusAtTheirFloors) {
    const _3d::MeshArrays mesh = _3d::streamtube_mesh(column_up(), 0, -1);
    ASSERT_EQ(mesh.x.size(), 3u * 16u);  // 0 steps count as 1
    ASSERT_EQ(mesh.indices.size(), 3u * 16u * 3u);
    expect_near(vertex(mesh, 0), {0, -1e-6, 0}, 1e-18);
    expect_near(vertex(mesh, 8), {0, -1e-6, 1}, 1e-12);  // h = D / 2
    EXPECT_TRUE(_3d::streamtube_mesh({}, 30, 1).x.empty());
}

// The extent of a mesh along each axis.
Point3 extent(const _3d::MeshArrays& mesh) {
    Point3 e;
    const std::vector<double>* axes[3] = {&mesh.x, &mesh.y, &mesh.z};
    for (std::size_t c = 0; c < 3; ++c) {
        const auto [lo, hi] = std::minmax_element(axes[c]->begin(), axes[c]->end());
        e[c] = *hi - *lo;
    }
    return e;
}

// A field given at another scale (positions and vectors alike) draws its
// tubes at that scale: the floors of the tracing are not met first, nor do
// the lines run off. Traced in a frame of the unit's size, the tubes span
// what they span at scale 1 within a factor of two, and keep their rings.
TEST(Streamtube, TubesKeepTheirShapeAtAnyScale) {
    const _3d::FieldSamples swirl{{1, 0, -1, 0}, {0, 1, 0, -1}, {0, 0, 0, 0},
                                  {0, -1, 0, 1}, {1, 0, -1, 0}, {0.2, 0.2, 0.2, 0.2}};
    const _3d::MeshArrays plain = _3d::streamtube_mesh(swirl, 12, 0.05);
    const Point3 want = extent(plain);
    for (double scale : {1e-9, 1e12}) {
        _3d::FieldSamples scaled = swirl;
        for (std::vector<double>* c : {&scaled.x, &scaled.y, &scaled.z, &scaled.u, &scaled.v, &scaled.w})
            for (double& v : *c) v *= scale;
        const _3d::MeshArrays mesh = _3d::streamtube_mesh(scaled, 12, 0.05 * scale);
        ASSERT_EQ(mesh.x.size(), plain.x.size());
        EXPECT_EQ(mesh.indices, plain.indices);
        const Point3 got = extent(mesh);
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_GT(got[c] / scale, 0.5 * want[c]) << scale << " axis " << c;
            EXPECT_LT(got[c] / scale, 2 * want[c]) << scale << " axis " << c;
        }
        // Each ring keeps the radius asked, at the field's scale.
        EXPECT_NEAR(_3d::length(_3d::minus(vertex(mesh, 0), vertex(mesh, 4))) / scale, 0.1, 1e-6) << scale;
    }
}

// Speeds far from 1 on a box of an ordinary size: the lines run the length
// they run at speed 1, neither off the picture nor standing still.
TEST(Streamtube, SpeedsFarFromOneTraceTheSameLines) {
    for (double speed : {1e-9, 1e12}) {
        _3d::FieldSamples fast = column_up();
        for (double& w : fast.w) w = speed;
        const _3d::MeshArrays mesh = _3d::streamtube_mesh(fast, std::nullopt, 0.3);
        // Speed 1 climbs 1 in 30 steps; any speed is brought to [1, 2).
        const double top = mesh.z[8 * 30];
        EXPECT_GE(top, 1.0) << speed;
        EXPECT_LE(top, 2.0) << speed;
    }
}

// A radius given in data units far from the box's size is held where the
// tubes still show: at least 1/200 and at most 1/5 of the diagonal.
TEST(Streamtube, GivenRadiusHeldToTheBox) {
    struct Row {
        double given, drawn;
    };
    // column_up spans a diagonal of 2.
    for (const Row& r : {Row{0.3, 0.3}, Row{1e-9, 0.01}, Row{50, 0.4}}) {
        const _3d::MeshArrays mesh = _3d::streamtube_mesh(column_up(), 4, r.given);
        EXPECT_NEAR(-mesh.y[0], r.drawn, 1e-12) << r.given;
    }
}

TEST(Streamtube, BendingStreamlineKeepsAnOrthonormalFrame) {
    // A swirl: the frame turns with the curve, and every ring stays a circle
    // of the tube's radius around its point, square to the tangent.
    const _3d::FieldSamples swirl{{1, 0, -1, 0}, {0, 1, 0, -1}, {0, 0, 0, 0},
                                  {0, -1, 0, 1}, {1, 0, -1, 0}, {0.2, 0.2, 0.2, 0.2}};
    const std::vector<Point3> line = _3d::streamline(swirl, {1, 0, 0}, 12, 0.2);
    const _3d::MeshPiece tube = _3d::tube_piece(line, 0.1);
    ASSERT_EQ(tube.vertices.size(), 8u * 13u);
    for (std::size_t k = 0; k < line.size(); ++k) {
        const Point3 next = k + 1 < line.size() ? line[k + 1] : line[k];
        const Point3 prev = k + 1 < line.size() ? line[k] : line[k - 1];
        const Point3 tangent = _3d::minus(next, prev);
        for (std::size_t j = 0; j < 8; ++j) {
            const Point3 spoke = _3d::minus(tube.vertices[8 * k + j], line[k]);
            EXPECT_NEAR(_3d::length(spoke), 0.1, 1e-12);
            EXPECT_NEAR(_3d::dot(spoke, tangent) / _3d::length(tangent), 0, 1e-12);
        }
    }
}

TEST(Streamtube, SeedsTracedFourAtATimeMatchOneAtATime) {
    // Six seeds: a group of four and a short group of two, bit for bit.
    const _3d::FieldSamples swirl{{1, 0, -1, 0, 0.5, -0.3}, {0, 1, 0, -1, 0.2, 0.7},  {0, 0.1, 0.2, 0.3, -0.4, 0.5},
                                  {0, -1, 0, 1, 0.3, 0.1},  {1, 0, -1, 0, 0.2, -0.6}, {0.2, 0.2, 0.2, 0.2, -0.1, 0}};
    for (std::size_t first : {0, 1}) {
        const auto lines = _3d::streamlines(swirl, first, 6 - first, 9, 0.17);
        ASSERT_EQ(lines.size(), 6 - first);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::size_t i = first + l;
            EXPECT_EQ(lines[l], _3d::streamline(swirl, {swirl.x[i], swirl.y[i], swirl.z[i]}, 9, 0.17)) << "seed " << i;
        }
    }
}

TEST(Streamtube, Budget) {
    struct Case {
        std::size_t samples;
        std::uint64_t steps;
        std::uint64_t kept_steps;
        std::size_t seeds;
    };
    constexpr std::uint64_t MOST = std::numeric_limits<std::uint64_t>::max();
    const Case cases[] = {
        {200, 30, 30, 200},       {0, 30, 30, 0},
        {1, MOST, 249'999, 1},                               // 8 (S + 1) vertices at most 2,000,000
        {3, MOST - 1, 83'332, 3}, {10'000, 30, 10, 10'000},  // 4 S n^2 weights at most 4e9
        {100'000, 30, 1, 10'000},                            // one step is still too much work: the first seeds
        {300'000, 5, 1, 3'333},   {1'000, 1'000, 249, 1'000},
    };
    for (const Case& c : cases) {
        const _3d::TubeBudget b = _3d::tube_budget(c.samples, c.steps);
        EXPECT_EQ(b.steps, c.kept_steps) << c.samples << " samples, " << c.steps << " steps";
        EXPECT_EQ(b.seeds, c.seeds) << c.samples << " samples, " << c.steps << " steps";
        if (c.samples == 0) continue;
        EXPECT_LE(8 * (b.steps + 1) * b.seeds, _3d::MAX_TUBE_VERTICES);
        EXPECT_LE(4 * b.steps * b.seeds * c.samples, _3d::MAX_FIELD_WORK);
    }
}

TEST(Streamtube, LoweredStepsStretchEachStep) {
    // 2^64 - 1 steps asked of two samples: 124,999 kept, so the same half
    // diagonal is covered in fewer, longer steps.
    testing::internal::CaptureStderr();
    const _3d::MeshArrays mesh = _3d::streamtube_mesh({{0, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {1, 1}},
                                                      std::numeric_limits<std::uint64_t>::max(), 0.1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mesh.x.size(), 2u * 8u * 125'000u);
    EXPECT_NE(said.find("tarnwick: stream tubes limited to 124999 of 18446744073709551615 steps"), std::string::npos)
        << said;
    EXPECT_NEAR(mesh.z[8 * 124'999], 0.5, 1e-9);
}

}  // namespace
