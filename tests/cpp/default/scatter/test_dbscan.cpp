// The two DBSCAN engines on the worked examples: the grid shortcuts, the
// nearest-core rule and its fallback, rows of any length, and labels that do
// not depend on how many workers took part.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "services/plot/default/scatter/dbscan.h"

namespace {

using tarn::scatter::DbscanResult;
using tarn::scatter::Rows;
using Labels = std::vector<std::int32_t>;
using Values = std::vector<double>;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A label of -1 marks noise. Refused input, such as eps 0 or a NaN coordinate, expects no labels
// at all rather than a -1 for each point.
struct GridCase {
    const char* what;
    Values x, y;
    // Wider than 32 bits so that a case can pass 2^32 + 1, which must act as 1 and make each of
    // two distant points its own cluster.
    std::uint64_t min_samples;
    double eps;
    Labels labels;
    std::size_t clusters;
};

TEST(DbscanGrid, WorkedExamples) {
    // In "cross count makes P core" the true distances (0.99, 1.105, 1.109) leave each point at
    // most two neighbours, itself included, so exact counting would label all three noise. The
    // border pair shares seven points: (0, 0) has only three neighbours, so it is no core, and
    // lies 0.9 from core (-0.9, 0) and 0.5 from core (0.5, 0). The grid gives it to the nearer,
    // cluster 1. The point at 5000 forces the fallback, which gives it to the earlier, cluster 0.
    const GridCase cases[] = {
        {"no points", {}, {}, 1, 1.0, {}, 0},
        {"lengths 3 and 5 give 3 points", {0, 0, 9}, {0, 0, 9, 1, 1}, 2, 1.0, {0, 0, -1}, 1},
        {"eps 0", {0, 1}, {0, 1}, 1, 0.0, {}, 0},
        {"eps -1", {0, 1}, {0, 1}, 1, -1.0, {}, 0},
        {"eps NaN", {0, 1}, {0, 1}, 1, NaN, {}, 0},
        {"eps infinite", {0, 1}, {0, 1}, 1, INF, {}, 0},
        {"NaN coordinate", {0, NaN}, {0, 1}, 1, 1.0, {}, 0},
        {"coordinate beyond single precision", {0, 1e39}, {0, 1}, 1, 1.0, {}, 0},
        {"one point, min_samples 1", {3}, {4}, 1, 1.0, {0}, 1},
        {"one point, min_samples 2", {3}, {4}, 2, 1.0, {-1}, 0},
        {"exactly eps apart", {0, 0.5}, {0, 0}, 2, 0.5, {0, 0}, 1},
        {"edge-adjacent cells merge untested", {0, 0.99}, {0, 0.49}, 1, 1.0, {0, 0}, 1},
        {"cross count makes P core", {0, 0.99, 0}, {0, 0.49, 0.99}, 3, 1.0, {0, -1, 0}, 1},
        {"border point joins the nearer core",
         {-0.9, -1.8, -1.5, 0, 0.5, 1.4, 1.1}, {0, 0, 0.6, 0, 0, 0, 0.6}, 4, 1.0, {0, 0, 0, 1, 1, 1, 1}, 2},
        {"fallback: border point joins the first core",
         {-0.9, -1.8, -1.5, 0, 0.5, 1.4, 1.1, 5000}, {0, 0, 0.6, 0, 0, 0, 0.6, 0}, 4, 1.0,
         {0, 0, 0, 0, 1, 1, 1, -1}, 2},
        {"identical points", {2, 2, 2, 2}, {7, 7, 7, 7}, 4, 0.1, {0, 0, 0, 0}, 1},
        {"identical points, eps too small for the grid", {2, 2, 2}, {7, 7, 7}, 3, 5e-39, {0, 0, 0}, 1},
        {"numbered by first member", {10, 0, 0.1, 10.1}, {0, 0, 0, 0}, 2, 0.5, {0, 1, 1, 0}, 2},
        {"min_samples keeps its low 32 bits", {0, 5}, {0, 5}, (1ULL << 32) + 1, 1.0, {0, 1}, 2},
    };
    for (const GridCase& c : cases) {
        const DbscanResult r = tarn::scatter::dbscan_core(c.x, c.y, c.min_samples, c.eps);
        // Compares the numbering as well as the grouping: swapping two cluster numbers fails,
        // since clusters are numbered by their first member.
        EXPECT_EQ(r.labels, c.labels) << c.what;
        EXPECT_EQ(r.n_clusters, c.clusters) << c.what;
    }
}

TEST(DbscanGrid, FallbackFindCompressesThePath) {
    // Node 3 is its own parent, hence the root of 0 -> 1 -> 2 -> 3. The whole path must end up
    // pointing at it; path halving would also return 3 but leave {2, 2, 3, 3, 3}.
    std::vector<std::size_t> parent = {1, 2, 3, 3, 3};
    EXPECT_EQ(tarn::scatter::dbscan_brute_force::find(parent, 0), 3u);
    EXPECT_EQ(parent, (std::vector<std::size_t>{3, 3, 3, 3, 3}));
}

Rows rows_of(const std::vector<Values>& rows) {
    Rows out;
    // Rows are added one at a time because the cases mix lengths, empty rows included; from_matrix
    // takes one length for all.
    for (const Values& r : rows) out.add_row(r);
    return out;
}

struct RowsCase {
    const char* what;
    std::vector<Values> rows;
    std::uint64_t min_samples;
    double eps;
    Labels labels;
    std::size_t clusters;
};

TEST(DbscanRows, WorkedExamples) {
    // The length of the first row picks the engine. The pair 1.105 apart is one cluster with two
    // columns and two clusters with three, and eps -1 gives no labels with two columns but all
    // noise with three. Rows of unequal length are compared over their common prefix, so {0, 0, 5}
    // and {0, 0} are 0 apart. With min_samples 1 a row that neighbours itself is a core, so the -1
    // for a NaN or empty row shows that it does not count even itself.
    const RowsCase cases[] = {
        {"no rows", {}, 1, 1.0, {}, 0},
        {"two columns take the grid shortcut", {{0, 0}, {0.99, 0.49}}, 1, 1.0, {0, 0}, 1},
        {"three columns measure the distance", {{0, 0, 0}, {0.99, 0.49, 0}}, 1, 1.0, {0, 1}, 2},
        {"eps -1, two columns", {{0, 0}, {1, 1}}, 1, -1.0, {}, 0},
        {"eps -1, three columns", {{0, 0, 0}, {1, 1, 1}}, 1, -1.0, {-1, -1}, 0},
        {"eps infinite, two columns", {{0, 0}, {1, 1}}, 1, INF, {}, 0},
        {"eps infinite, three columns", {{0, 0, 0}, {100, 1, 1}, {-5, 3, 3}}, 3, INF, {0, 0, 0}, 1},
        {"one column, chained", {{0}, {0.3}, {0.7}, {5}}, 2, 0.5, {0, 0, 0, -1}, 1},
        {"first row empty", {{}, {1, 2, 3}}, 1, 1.0, {-1, -1}, 0},
        {"shared prefix", {{0, 0, 5}, {0, 0}}, 2, 0.1, {0, 0}, 1},
        {"eps 0, identical rows", {{1, 2, 3}, {1, 2, 3}}, 2, 0.0, {0, 0}, 1},
        {"eps 0, rows that differ", {{1, 2, 3}, {1, 2, 4}}, 2, 0.0, {-1, -1}, 0},
        {"border row joins the nearer core",
         {{-0.9, 0, 0}, {-1.8, 0, 0}, {-1.5, 0.6, 0}, {0, 0, 0}, {0.5, 0, 0}, {1.4, 0, 0}, {1.1, 0.6, 0}}, 4, 1.0,
         {0, 0, 0, 1, 1, 1, 1}, 2},
        {"equal first values", {{1, 0, 0}, {1, 5, 0}, {1, 0.1, 0}}, 2, 0.5, {0, -1, 0}, 1},
        {"NaN in a row makes it noise", {{0, 0, 0}, {0, NaN, 0}, {0, 0.1, 0}}, 2, 0.5, {0, -1, 0}, 1},
        {"NaN first value", {{0, 0, 0}, {NaN, 0, 0}, {0, 0.1, 0}}, 1, 0.5, {0, -1, 0}, 1},
        {"empty later row is nobody's neighbour", {{0, 0, 0}, {}, {0, 0.1, 0}}, 1, 0.5, {0, -1, 0}, 1},
        {"short rows on the grid path read 0", {{0, 0}, {0}, {}}, 3, 0.5, {0, 0, 0}, 1},
    };
    for (const RowsCase& c : cases) {
        const DbscanResult r = tarn::scatter::dbscan_core_nd(rows_of(c.rows), c.min_samples, c.eps);
        EXPECT_EQ(r.labels, c.labels) << c.what;
        EXPECT_EQ(r.n_clusters, c.clusters) << c.what;
    }
}

// Blobs with scattered noise, deterministic.
Values blob_values(std::size_t n, std::size_t d, std::uint64_t seed, double spread = 3.0) {
    Values v(n * d);
    std::uint64_t s = seed;
    auto next = [&] {
        // Unsigned overflow wraps, so a seed gives the same values everywhere. The shift leaves 53
        // bits, which a double holds exactly, and the division maps them into [0, 1).
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const bool noise = i % 20 == 0;
        // Every coordinate of a point uses the same centre, so the seven blobs lie along the
        // diagonal from 0 to 60.
        const double centre = static_cast<double>(i % 7) * 10.0;
        for (std::size_t t = 0; t < d; ++t) v[i * d + t] = noise ? next() * 80.0 : centre + (next() - 0.5) * spread;
    }
    return v;
}

TEST(DbscanThreads, LabelsDoNotDependOnTheWorkers) {
    constexpr std::size_t N = 200'000;
    const Values xy = blob_values(N, 2, 7);
    Values x(N), y(N);
    for (std::size_t i = 0; i < N; ++i) {
        x[i] = xy[2 * i];
        y[i] = xy[2 * i + 1];
    }
    const DbscanResult one = tarn::scatter::dbscan_core_on(x, y, 5, 0.1, 1);
    ASSERT_EQ(one.labels.size(), N);
    // Without this and the size check, runs that all returned nothing would compare equal and
    // pass.
    EXPECT_GT(one.n_clusters, 0u);
    for (std::size_t workers : {2u, 16u}) {
        const DbscanResult r = tarn::scatter::dbscan_core_on(x, y, 5, 0.1, workers);
        EXPECT_EQ(r.labels, one.labels) << workers;
        EXPECT_EQ(r.n_clusters, one.n_clusters) << workers;
    }

    // Three columns keep this off the grid. A blob holds about 53 rows per unit volume, so a ball
    // of radius 0.3 has around 6 against min_samples 5: cores, borders and noise all depend on
    // exact counts.
    const Rows rows = Rows::from_matrix(blob_values(N, 3, 9, 8.0), 3);
    const DbscanResult rows_one = tarn::scatter::dbscan_core_nd_on(rows, 5, 0.3, 1);
    EXPECT_GT(rows_one.n_clusters, 0u);
    for (std::size_t workers : {2u, 16u}) {
        const DbscanResult r = tarn::scatter::dbscan_core_nd_on(rows, 5, 0.3, workers);
        EXPECT_EQ(r.labels, rows_one.labels) << workers;
    }
}

TEST(DbscanRows, CellHashGivesTheSweepLabels) {
    // Rows of one length are searched through a cell hash; duplicates, ties
    // between core rows and borders between clusters included.
    constexpr std::size_t N = 3'000;
    Values v = blob_values(N, 4, 3);
    // The last i is 2950, so row i + 1 exists.
    for (std::size_t i = 0; i < N; i += 50) v[i * 4] = v[(i + 1) * 4];  // equal first values
    for (std::size_t i = 0; i < 4 * 40; ++i) v[i] = std::round(v[i]);   // exact duplicates and ties
    const Rows rows = Rows::from_matrix(v, 4);
    for (double eps : {0.2, 0.5, 1.5}) {
        // With min_samples 1 every row is a core; the larger values bring in border rows and
        // noise.
        for (std::uint64_t min_samples : {1u, 4u, 12u}) {
            const DbscanResult cells = tarn::scatter::dbscan_core_nd_on(rows, min_samples, eps, 3);
            const DbscanResult sweep = tarn::scatter::dbscan_rows_by_sweep(rows, min_samples, eps, 3);
            EXPECT_EQ(cells.labels, sweep.labels) << eps << " " << min_samples;
            EXPECT_EQ(cells.n_clusters, sweep.n_clusters);
        }
    }
}

TEST(DbscanGrid, OneFarOutlierBesideManyClosePointsStaysLinear) {
    // The grid would need more than 4096 cells; the fallback builds one
    // neighbour list at a time from its cell hash.
    constexpr std::size_t N = 20'000;
    Values x(N), y(N, 0.0);
    // Neighbours are 0.01 apart and the next ones 0.02, beyond eps 0.015. An inner point thus
    // counts exactly three with itself and is a core, which chains the line into one cluster. The
    // last slot is left for the outlier.
    for (std::size_t i = 0; i + 1 < N; ++i) x[i] = static_cast<double>(i) * 0.01;
    x[N - 1] = 1e7;
    const DbscanResult r = tarn::scatter::dbscan_core(x, y, 3, 0.015);
    ASSERT_EQ(r.labels.size(), N);
    EXPECT_EQ(r.n_clusters, 1u);
    EXPECT_EQ(r.labels[N - 1], -1);
    // Point 0 counts only itself and point 1, so it is a border point that gets its label from
    // core 1.
    EXPECT_EQ(r.labels[0], 0);
}

}  // namespace
