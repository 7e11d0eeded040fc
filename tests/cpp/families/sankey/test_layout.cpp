// The column layout and the ribbon outline.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/sankey/layout.h"

namespace layout = tarn::sankey::layout;

namespace {

struct Graph {
    std::size_t n;
    std::vector<std::int32_t> sources;
    std::vector<std::int32_t> targets;
    std::vector<double> weights;
};

// The layout of the basic page on 900 by 520 (left 8, top 40, inner 884 by
// 468, bars 18 wide, gap 10).
layout::SankeyLayout page_layout(const Graph& g, bool sorted = false) {
    return layout::compute_layout_impl(g.n, g.sources, g.targets, g.weights, 8, 40, 884, 468, 18, 10, sorted);
}

struct ColumnCase {
    const char* name;
    Graph graph;
    std::vector<std::size_t> columns;
};

class SankeyColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(SankeyColumns, LongestChainIntoEachNode) {
    const ColumnCase& c = GetParam();
    const layout::SankeyLayout lay = page_layout(c.graph);
    EXPECT_EQ(lay.column, c.columns) << c.name;
    std::size_t largest = 0;
    for (std::size_t col : c.columns) largest = std::max(largest, col);
    EXPECT_EQ(lay.column_count, largest + 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SankeyColumns,
    ::testing::Values(
        ColumnCase{"chain", {3, {0, 1}, {1, 2}, {5, 5}}, {0, 1, 2}},
        ColumnCase{"longest chain wins", {3, {0, 0, 1}, {2, 1, 2}, {1, 1, 1}}, {0, 1, 2}},
        ColumnCase{"edges against node order", {3, {2, 1}, {1, 0}, {1, 1}}, {2, 1, 0}},
        ColumnCase{"isolated nodes", {4, {1}, {2}, {1}}, {0, 0, 1, 0}},
        ColumnCase{"invalid ends ignored", {3, {0, 0, -1, 5}, {-1, 3, 1, 1}, {1, 1, 1, 1}}, {0, 0, 0}},
        ColumnCase{"short weight list cuts the edges", {3, {0, 1}, {1, 2}, {1}}, {0, 1, 0}},
        ColumnCase{"self-loop", {2, {0, 0}, {0, 1}, {1, 1}}, {0, 1}},
        ColumnCase{"two-node cycle then a tail", {4, {0, 1, 1, 2}, {1, 0, 2, 3}, {1, 1, 1, 1}}, {0, 0, 1, 2}},
        ColumnCase{"cycle fed from outside", {4, {3, 0, 1, 2}, {0, 1, 2, 0}, {1, 1, 1, 1}}, {1, 0, 0, 0}}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::to_string(info.index); });

TEST(SankeyLayout, NoNodes) {
    const layout::SankeyLayout lay = page_layout({0, {}, {}, {}});
    EXPECT_EQ(lay.node_count, 0u);
    EXPECT_EQ(lay.column_count, 1u);
    EXPECT_TRUE(lay.column.empty() && lay.x.empty() && lay.y.empty() && lay.height.empty());
}

TEST(SankeyLayout, ChainSpreadsInWholePixelSteps) {
    const layout::SankeyLayout lay = page_layout({3, {0, 1}, {1, 2}, {5, 5}});
    // dx = (884 - 18) / 2 = 433; values 5, 10, 5, M 10, scale (468 - 30) / 10.
    EXPECT_EQ(lay.x, (std::vector<double>{8, 441, 874}));
    EXPECT_DOUBLE_EQ(lay.height[1], 438.0);
    EXPECT_DOUBLE_EQ(lay.height[0], 219.0);
    EXPECT_DOUBLE_EQ(lay.y[0], 40 + (468 - 219) / 2.0);  // alone in its column: centred
}

TEST(SankeyLayout, OneMemberIsCentredAndTheFloorIsFour) {
    // One node of value 1 and a gap of 368: scaled height 100, top 40 + 184.
    const layout::SankeyLayout one = layout::compute_layout(1, {}, {}, {}, 8, 40, 884, 468, 18, 368);
    EXPECT_DOUBLE_EQ(one.height[0], 100.0);
    EXPECT_DOUBLE_EQ(one.y[0], 224.0);
    // Node 0 scaled to a sliver: drawn 4 high, the next node 4 + spacing
    // below, the spacing being the free space left by the unfloored heights.
    const layout::SankeyLayout lay =
        layout::compute_layout(3, std::vector<std::int32_t>{0, 1}, std::vector<std::int32_t>{2, 2},
                               std::vector<double>{0.001, 1000}, 8, 40, 884, 60, 18, 10);
    const double scale = (60.0 - 30) / 1000.001;
    EXPECT_DOUBLE_EQ(lay.height[0], 4.0);
    EXPECT_DOUBLE_EQ(lay.y[0], 40.0);
    EXPECT_DOUBLE_EQ(lay.y[1], 40.0 + 4 + (60 - (0.001 * scale + 1000 * scale)));
}

TEST(SankeyLayout, ZeroValueCountsOneAndSpreadFillsTheBand) {
    const layout::SankeyLayout lay = page_layout({4, {0, 1, 2}, {3, 3, 3}, {2, 0, 2}});
    // Node 1's edge weighs 0: value 1. Column 0 runs from the top to the bottom of the band.
    EXPECT_DOUBLE_EQ(lay.height[1] * 2, lay.height[0]);
    EXPECT_DOUBLE_EQ(lay.y[0], 40.0);
    EXPECT_NEAR(lay.y[2] + lay.height[2], 40.0 + 468, 1e-9);
}

TEST(SankeyLayout, SortedColumnsHoldTheLargestFirst) {
    // Values 3, 7 and 7 in column 0: order 1, 2, 0; without the flag 0, 1, 2.
    const Graph g{4, {0, 1, 2}, {3, 3, 3}, {3, 7, 7}};
    const layout::SankeyLayout lay = page_layout(g, true);
    EXPECT_LT(lay.y[1], lay.y[2]);
    EXPECT_LT(lay.y[2], lay.y[0]);
    const layout::SankeyLayout plain = page_layout(g);
    EXPECT_LT(plain.y[0], plain.y[1]);
    EXPECT_LT(plain.y[1], plain.y[2]);
}

TEST(SankeyLayout, NanValuesKeepTheLayoutDrawable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const layout::SankeyLayout lay = page_layout({4, {0, 1, 2}, {3, 3, 3}, {5, nan, 7}}, true);
    EXPECT_DOUBLE_EQ(lay.height[1], 4.0);  // NaN height floors at 4
    EXPECT_LT(lay.y[2], lay.y[0]);         // 7 before 5
    EXPECT_LT(lay.y[0], lay.y[1]);         // NaN after every number
}

TEST(SankeyLayout, AThousandColumns) {
    // The chain 0 -> 1 -> ... -> 999, edges listed against node order (the
    // case where repeated passes would need a thousand of them).
    Graph g{1000, {}, {}, {}};
    for (std::int32_t i = 0; i < 999; ++i) {
        g.sources.push_back(998 - i);
        g.targets.push_back(999 - i);
        g.weights.push_back(1);
    }
    const layout::SankeyLayout lay = page_layout(g);
    EXPECT_EQ(lay.column_count, 1000u);
    EXPECT_EQ(lay.column[999], 999u);
    EXPECT_EQ(lay.column[0], 0u);
    EXPECT_DOUBLE_EQ(lay.x[999], 8.0);  // dx = 866 / 999 truncates to 0
}

TEST(SankeyLayout, NegativeSizesGiveAFlooredPicture) {
    const layout::SankeyLayout lay = layout::compute_layout(
        2, std::vector<std::int32_t>{0}, std::vector<std::int32_t>{1}, std::vector<double>{1}, 8, 40, 4, -40, 18, 10);
    EXPECT_DOUBLE_EQ(lay.x[1], 8.0 - 14);  // dx = 4 - 18
    EXPECT_DOUBLE_EQ(lay.height[0], 4.0);
}

struct PathCase {
    std::int32_t node_width;
    double sx, st, tx, tt, sh, th;
    std::string path;
};

class SankeyLinkPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SankeyLinkPath, Writes) {
    const PathCase& c = GetParam();
    std::string out = "d=";
    layout::sankey_link_path(out, c.node_width, c.sx, c.st, c.tx, c.tt, c.sh, c.th);
    EXPECT_EQ(out, "d=" + c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SankeyLinkPath,
    ::testing::Values(
        PathCase{18, 8, 40, 441, 100, 20, 20,
                 "M26.00,40.00C233.50,40.00 233.50,100.00 441.00,100.00L441.00,120.00C233.50,120.00 233.50,60.00 "
                 "26.00,60.00Z"},
        // Target left of the source: the curves bend back; thickness 0 gives an empty L segment.
        PathCase{10, 100, 0, 50, 5, 0, 2.125,
                 "M110.00,0.00C80.00,0.00 80.00,5.00 50.00,5.00L50.00,7.13C80.00,7.13 80.00,0.00 110.00,0.00Z"},
        PathCase{0, 1234567.891, -0.004, 0, std::numeric_limits<double>::quiet_NaN(), 1, 1,
                 "M1234567.89,-0.00C617283.95,-0.00 617283.95,0.00 0.00,0.00L0.00,0.00C617283.95,0.00 "
                 "617283.95,1.00 1234567.89,1.00Z"}));

}  // namespace
