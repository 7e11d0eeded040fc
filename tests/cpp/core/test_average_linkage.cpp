// The average-linkage kernel against a rescan of every active pair each
// round: the same merges and bit for bit the same heights.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/average_linkage.h"

namespace core = tarn::core;

namespace {

using Rows = std::vector<std::vector<double>>;

// Every round scans every pair of active clusters, sums their linkage afresh
// and keeps the first strictly smallest one.
std::vector<core::LinkageMerge> rescan(const Rows& rows) {
    // Fewer than two rows leave nothing to merge.
    const std::size_t n = rows.size();
    std::vector<core::LinkageMerge> merges;
    if (n < 2) return merges;
    // Full symmetric matrix in one flat array, so the sums below can look up a pair in either
    // order. The diagonal stays 0 and is never read, because two active clusters share no row.
    std::vector<double> d(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) d[i * n + j] = d[j * n + i] = core::common_distance(rows[i], rows[j]);
    }
    // Indexed by cluster id: rows take 0 to n - 1 and each merge appends the next id. Merged
    // clusters keep their entry here and only leave `active`, so ids stay valid.
    std::vector<std::vector<std::size_t>> members;
    std::vector<std::size_t> active;
    for (std::size_t i = 0; i < n; ++i) {
        members.push_back({i});
        active.push_back(i);
    }
    while (active.size() > 1) {
        // The starting pair matters when no linkage is below infinity, as with infinite or NaN
        // sums: the first two active clusters are then merged at height infinity.
        std::size_t bp = 0, bq = 1;
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t p = 0; p < active.size(); ++p) {
            for (std::size_t q = p + 1; q < active.size(); ++q) {
                // Floating-point sums depend on the order of the additions. This one runs through
                // the first cluster's members outside and the second's inside, and the kernel must
                // match it to the last bit.
                double sum = 0;
                for (std::size_t x : members[active[p]]) {
                    for (std::size_t y : members[active[q]]) sum += d[x * n + y];
                }
                const double v = sum / static_cast<double>(members[active[p]].size() * members[active[q]].size());
                // Strictly less, so that the earliest of several equal pairs wins. NaN compares
                // false and is never chosen.
                if (v < best) {
                    best = v;
                    bp = p;
                    bq = q;
                }
            }
        }
        const std::size_t a = active[bp], b = active[bq];
        merges.push_back({a, b, best});
        // Members of `a` stay ahead of those of `b`. Another order could round later sums
        // differently and change the heights.
        std::vector<std::size_t> joined = members[a];
        joined.insert(joined.end(), members[b].begin(), members[b].end());
        members.push_back(std::move(joined));
        // The later position goes first; erasing `bp` before it would shift `bq` by one. Appending
        // the new, highest id keeps `active` ascending, so the first id of a merge is the smaller.
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(bq));
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(bp));
        active.push_back(members.size() - 1);
    }
    return merges;
}

void expect_same(const std::vector<core::LinkageMerge>& got, const std::vector<core::LinkageMerge>& want) {
    // Stops here on a length mismatch, since the loop would otherwise read past the end of `got`.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t m = 0; m < want.size(); ++m) {
        EXPECT_EQ(got[m].first, want[m].first) << "merge " << m;
        EXPECT_EQ(got[m].second, want[m].second) << "merge " << m;
        // Comparing the bits is stricter than `==`: it tells 0.0 from -0.0 and lets NaNs with the
        // same bits match.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got[m].height), std::bit_cast<std::uint64_t>(want[m].height))
            << "merge " << m << ": " << got[m].height << " vs " << want[m].height;
    }
}

// With `grid` above 0 the values are whole numbers from 0 to `grid` inclusive; with 0 they come
// from a normal distribution. The fixed seed repeats the same rows on each run.
Rows random_rows(std::size_t n, std::size_t dims, std::uint32_t seed, int grid) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> normal(0, 3);
    std::uniform_int_distribution<int> step(0, grid);
    Rows rows(n, std::vector<double>(dims));
    for (auto& row : rows) {
        for (double& v : row) v = grid > 0 ? step(gen) : normal(gen);  // a small grid makes many ties
    }
    return rows;
}

TEST(AverageLinkage, WorkedExample) {
    // Leaves 0 and 1 first (the first of two equal best pairs), then {0, 1}
    // with 2 at (2 + 1) / 2.
    expect_same(core::average_linkage(Rows{{0, 0}, {0, 1}, {0, 2}}), {{0, 1, 1.0}, {2, 3, 1.5}});
    EXPECT_TRUE(core::average_linkage(Rows{}).empty());
    EXPECT_TRUE(core::average_linkage(Rows{{1, 2}}).empty());
}

TEST(AverageLinkage, SameAsRescan) {
    // The difference between 1e308 and -1e308 is beyond the range of a double and becomes
    // infinite.
    const double huge = 1e308;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Rows rows;
    };
    Rows duplicates = random_rows(40, 3, 7, 0);
    // Every third row becomes a copy of row 0, 14 of the 40 in all, which gives many pairs of
    // identical rows.
    for (std::size_t i = 0; i < duplicates.size(); i += 3) duplicates[i] = duplicates[0];
    Rows ragged = random_rows(30, 4, 8, 0);
    // Every fourth row is cut to 0, 1 or 2 values: row 0 to none, row 4 to one, row 8 to two. The
    // others keep four, so rows of unequal length get compared.
    for (std::size_t i = 0; i < ragged.size(); i += 4) ragged[i].resize(i % 3);
    Rows with_nan = random_rows(25, 2, 9, 0);
    with_nan[4][1] = nan;
    with_nan[11][0] = nan;
    // On the grid of 0 to 2 there are only 9 distinct points for 80 rows, so equal distances are
    // certain and the choice among ties is put to the test.
    const std::vector<Case> cases = {
        {"random", random_rows(60, 2, 1, 0)},
        {"random, distances on the pool", random_rows(150, 5, 2, 0)},
        {"ties on a small grid", random_rows(80, 2, 3, 2)},
        {"many ties, sums on the pool", random_rows(260, 1, 4, 3)},
        {"identical rows", Rows(12, std::vector<double>{1, 1})},
        {"duplicates", duplicates},
        {"empty and ragged rows", ragged},
        {"rows without positions", Rows(5)},
        {"1e308 rows", {{huge, -huge}, {-huge, huge}, {0, 0}, {huge, huge}, {1, 2}, {-huge, -huge}}},
        {"NaN positions", with_nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_same(core::average_linkage(c.rows), rescan(c.rows));
    }
}

}  // namespace
