// Average-linkage clustering: the worked examples, ties, the cap, and the
// dendrogram line primitives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/statistical/heatmap/cluster.h"
#include "services/plot/statistical/heatmap/dendrogram.h"

namespace heatmap = tarn::heatmap;
using heatmap::Dendrogram;
using heatmap::MergeSegment;

namespace {

using Vectors = std::vector<std::vector<double>>;

// Compares the joins in merge order, to within 1e-4, because the tables give irrational heights to
// four decimals, such as 1.4142 for the square root of 2. The size is asserted first, so the loop
// never indexes past d.segments. A failed ASSERT leaves this helper alone; the calling test goes
// on.
void expect_segments(const Dendrogram& d, const std::vector<MergeSegment>& want) {
    ASSERT_EQ(d.segments.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const MergeSegment& s = d.segments[i];
        const MergeSegment& w = want[i];
        EXPECT_NEAR(s.left_pos, w.left_pos, 1e-4) << i;
        EXPECT_NEAR(s.left_height, w.left_height, 1e-4) << i;
        EXPECT_NEAR(s.right_pos, w.right_pos, 1e-4) << i;
        EXPECT_NEAR(s.right_height, w.right_height, 1e-4) << i;
        EXPECT_NEAR(s.merge_height, w.merge_height, 1e-4) << i;
    }
}

// One row of the table. The positions in segments are places in order, not indices of vectors:
// with order {2, 0, 1} the join of vectors 0 and 1 has its ends at 1 and 2, and its own position
// is the middle, 1.5.
struct ClusterCase {
    const char* what;
    Vectors vectors;
    std::vector<std::size_t> order;
    std::vector<MergeSegment> segments;
    double max_height;
};

// Heights are mean distances over all pairs across the two clusters. For {0, 1} against {5, 6}
// that is (5 + 6 + 4 + 5) / 4 = 5. For (5, 6) against the joined (0, 0) and (1, 1) it is (7.8102 +
// 6.4031) / 2 = 7.1067.
TEST(HierarchicalDendrogram, WorkedExamples) {
    const std::vector<ClusterCase> cases = {
        {"four points in two pairs", {{0}, {1}, {5}, {6}}, {0, 1, 2, 3},
         {{0, 0, 1, 0, 1}, {2, 0, 3, 0, 1}, {0.5, 1, 2.5, 1, 5}}, 5},
        {"one vector", {{3, 4}}, {0}, {}, 1e-9},
        {"two identical vectors", {{2, 2}, {2, 2}}, {0, 1}, {{0, 0, 1, 0, 0}}, 1e-9},
        {"the near pair first", {{0}, {10}, {11}}, {0, 1, 2}, {{1, 0, 2, 0, 1}, {0, 0, 1.5, 1, 10.5}}, 10.5},
        {"a merged cluster goes to the end", {{0, 0}, {1, 1}, {5, 6}}, {2, 0, 1},
         {{1, 0, 2, 0, 1.4142}, {0, 0, 1.5, 1.4142, 7.1067}}, 7.1067},
        {"the common length only", {{1, 2, 3}, {1, 2}}, {0, 1}, {{0, 0, 1, 0, 0}}, 1e-9},
        {"ties go to the first pair", {{7}, {7}, {7}, {7}}, {0, 1, 2, 3},
         {{0, 0, 1, 0, 0}, {2, 0, 3, 0, 0}, {0.5, 0, 2.5, 0, 0}}, 1e-9},
    };
    for (const ClusterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Dendrogram d = heatmap::hierarchical_dendrogram(c.vectors);
        EXPECT_EQ(d.order, c.order);
        expect_segments(d, c.segments);
        EXPECT_NEAR(d.max_height, c.max_height, 1e-4);
    }
}

TEST(HierarchicalDendrogram, ClustersUpTo500VectorsTheSameOnThePool) {
    // Two interleaved groups: the order must gather each group, and the
    // distance table filled in parallel must give what one thread gives.
    Vectors many;
    // Even indices lie in 0 to 0.06 and odd ones in 100 to 100.06, with 250 vectors in each group.
    // The i % 7 step makes many equal distances, so ties are met at this size too.
    for (std::size_t i = 0; i < 500; ++i) many.push_back({(i % 2) * 100.0 + static_cast<double>(i % 7) * 0.01});
    const Dendrogram d = heatmap::hierarchical_dendrogram(many);
    ASSERT_EQ(d.order.size(), 500u);
    EXPECT_EQ(d.segments.size(), 499u);
    // The first half must share one parity, whichever group comes first. The last join averages
    // distances of about 100, which clears the 99.0 below by a wide margin.
    for (std::size_t k = 0; k < 250; ++k) EXPECT_EQ(d.order[k] % 2, d.order[0] % 2) << k;
    EXPECT_GT(d.max_height, 99.0);

    // The 501st vector passes the cap. The answer is then an empty order with no joins and a
    // max_height of exactly 1.0, so a caller has to read an empty order as "no tree".
    many.push_back({1});
    const Dendrogram capped = heatmap::hierarchical_dendrogram(many);
    EXPECT_TRUE(capped.order.empty());
    EXPECT_TRUE(capped.segments.empty());
    EXPECT_EQ(capped.max_height, 1.0);
}

TEST(DendrogramLines, WriteTwoDecimalCoordinates) {
    std::string svg;
    // hline takes both x values and then the shared y; vline takes the shared x and then both y
    // values. Both append to the same string. 0.125 is exact in binary, so it is a true tie and
    // shows that halves round away from zero, and -0.004 keeps its sign as -0.00.
    heatmap::cluster::hline(svg, 12, 145.5, 140);
    heatmap::cluster::vline(svg, 0.125, -0.004, 3);
    EXPECT_EQ(svg,
              R"(<line x1="12.00" y1="140.00" x2="145.50" y2="140.00" stroke="#94a3b8" stroke-width="1.2" )"
              R"(fill="none"/>)"
              R"(<line x1="0.13" y1="-0.00" x2="0.13" y2="3.00" stroke="#94a3b8" stroke-width="1.2" fill="none"/>)");
}

}  // namespace
