// The squarified tile layout and the preparation of a treemap drawing: the
// worked examples, grouping, sorting and the degenerate areas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/treemap/common.h"

namespace common = tarn::treemap::common;
using tarn::treemap::TreemapSpec;
using Strings = std::vector<std::string>;

namespace {

// x, y, w, h to two decimals, one text per rectangle.
Strings rounded(const std::vector<common::TileRect>& rects) {
    // The expected values are compared as text, so a difference that vanishes at two decimals
    // passes, and a failing test prints whole rectangles instead of raw doubles.
    Strings out;
    for (const auto& r : rects)
        out.push_back(tarn::kit::fmt_f2(r.x) + " " + tarn::kit::fmt_f2(r.y) + " " + tarn::kit::fmt_f2(r.w) + " " +
                      tarn::kit::fmt_f2(r.h));
    return out;
}

// The expected texts stand in the order of the values, one for each value, including values that
// get no area.
struct SquarifyCase {
    std::vector<double> values;
    common::TileRect area;
    Strings expected;
};

class Squarify : public ::testing::TestWithParam<SquarifyCase> {};

TEST_P(Squarify, Rectangles) {
    const SquarifyCase& c = GetParam();
    EXPECT_EQ(rounded(common::squarify_into(c.values, c.area)), c.expected);
}

// In the first case the values sum to 24 over 600 x 400, so one unit is worth 10,000. The two
// sixes fill a column along the shorter side: 120,000 / 400 = 300 wide, 200 high each. The rest is
// 300 x 400, so 4 and 3 form a row 70,000 / 300 = 233.33 high. In the wider second area a six
// alone is 273 x 478, closer to a square than two stacked at 546 x 239, so each six gets its own
// column.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Squarify,
    ::testing::Values(SquarifyCase{{6, 6, 4, 3, 2, 2, 1},
                                   {0, 0, 600, 400},
                                   {"0.00 0.00 300.00 200.00", "0.00 200.00 300.00 200.00", "300.00 0.00 171.43 233.33",
                                    "471.43 0.00 128.57 233.33", "300.00 233.33 120.00 166.67",
                                    "420.00 233.33 120.00 166.67", "540.00 233.33 60.00 166.67"}},
                      SquarifyCase{
                          {6, 6, 4, 3, 2, 2, 1},
                          {4, 38, 1092, 478},
                          {"4.00 38.00 273.00 478.00", "277.00 38.00 273.00 478.00", "550.00 38.00 318.50 273.14",
                           "550.00 311.14 318.50 204.86", "868.50 38.00 227.50 191.20", "868.50 229.20 227.50 191.20",
                           "868.50 420.40 227.50 95.60"}},
                      // Two equal values in a square: one column holds both.
                      SquarifyCase{{1, 1}, {0, 0, 100, 100}, {"0.00 0.00 100.00 50.00", "0.00 50.00 100.00 50.00"}},
                      SquarifyCase{{5}, {1, 2, 3, 4}, {"1.00 2.00 3.00 4.00"}},
                      SquarifyCase{{0, 0}, {1, 2, 3, 4}, {"1.00 2.00 0.00 0.00", "1.00 2.00 0.00 0.00"}},
                      // One negative side: negative areas, rectangles of zero size at the origin.
                      SquarifyCase{{1, 1}, {4, 8, -3, 10}, {"0.00 0.00 0.00 0.00", "0.00 0.00 0.00 0.00"}}));

TEST(Squarify, HundredThousandOneTileRowsTakeNoStack) {
    // Halving values make every row a single tile.
    std::vector<double> values;
    // The exponent stops at -1000 because smaller powers would soon underflow to zero, and the
    // values have to stay positive.
    for (int i = 0; i < 100'000; ++i) values.push_back(std::ldexp(1.0, -std::min(i, 1000)));
    const auto rects = common::squarify_into(values, {0, 0, 800, 600});
    ASSERT_EQ(rects.size(), values.size());
    // The values sum to about 2 and the first is 1, so it takes half of the 800 x 600 area at full
    // height.
    EXPECT_DOUBLE_EQ(rects[0].w, 400);
    EXPECT_DOUBLE_EQ(rects[0].h, 600);
}

// Without parents the spec is ungrouped. The title matters to the expected numbers, since it moves
// the top of the area from 8 to 38.
TreemapSpec items(Strings labels, std::vector<double> values, Strings parents = {}, std::string sort = "none") {
    TreemapSpec s;
    s.labels = std::move(labels);
    s.values = std::move(values);
    s.parents = std::move(parents);
    s.sort_order = std::move(sort);
    s.title = "t";
    return s;
}

TEST(TreemapPrepare, GroupedUnderTheParentText) {
    const auto p = common::prepare_with_pad(items({"A", "B", "C"}, {10, 3, 1}, {"", "A", "A"}), 0);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->grouped);
    // A is the parent of the others and has no parent itself, so it gets no tile. Its value of 10
    // does not count either: B takes 3 / (3 + 1) of the group's width.
    EXPECT_EQ(p->leaf_items, (std::vector<std::size_t>{1, 2}));
    ASSERT_EQ(p->groups.size(), 1u);
    EXPECT_EQ(p->groups[0].name, "A");
    EXPECT_EQ(rounded({p->groups[0].rect}), Strings{"4.00 38.00 1092.00 478.00"});
    EXPECT_DOUBLE_EQ(p->tiles[0].w, 1092 * 0.75);
}

TEST(TreemapPrepare, InsetShrinksLargeGroupsOnly) {
    auto p = common::prepare_with_pad(items({"A", "B", "C"}, {10, 3, 1}, {"", "A", "A"}), 14);
    // The inset applies to all four sides: 4 + 14 = 18, 38 + 14 = 52, 1092 - 28 = 1064 and 478 -
    // 28 = 450.
    EXPECT_EQ(rounded({p->groups[0].rect}), Strings{"18.00 52.00 1064.00 450.00"});
    TreemapSpec narrow = items({"B"}, {1}, {"A"});
    narrow.width = 38;  // area width 30 = 2 + 2 x 14
    p = common::prepare_with_pad(narrow, 14);
    // A width of exactly 30 is not enough for the inset, and the height then keeps its full 478
    // too.
    EXPECT_EQ(rounded({p->groups[0].rect}), Strings{"4.00 38.00 30.00 478.00"});
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The leaves are compared only when the case is drawn.
struct LeafCase {
    const char* name;
    TreemapSpec spec;
    bool drawn;
    std::vector<std::size_t> leaves;
};

class TreemapLeaves : public ::testing::TestWithParam<LeafCase> {};

TEST_P(TreemapLeaves, WhichItemsBecomeTiles) {
    const LeafCase& c = GetParam();
    const auto p = common::prepare_with_pad(c.spec, 0);
    ASSERT_EQ(p.has_value(), c.drawn);
    if (p) {
        EXPECT_EQ(p->leaf_items, c.leaves);
    }
}

const double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// Leaf numbers are positions in the input, hence {0, 4} once zero, negative and NaN values drop
// out. In parents_only_beyond_n the text "late" belongs to no item but still turns grouping on,
// and both items, having empty parents, then get no tile.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreemapLeaves,
    ::testing::Values(
        LeafCase{"non_positive_values", items({"a", "b", "c", "d", "e"}, {5, 0, -2, NAN_VALUE, 1}), true, {0, 4}},
        LeafCase{"empty_parents_not_grouped", items({"a", "b", "c"}, {1, 2, 3}, {"", "", ""}), true, {0, 1, 2}},
        LeafCase{"short_parents_ignored", items({"a", "b", "c"}, {1, 2, 3}, {"x", "y"}), true, {0, 1, 2}},
        LeafCase{"parents_only_beyond_n", items({"a", "b"}, {1, 2}, {"", "", "late"}), false, {}},
        LeafCase{"no_labels", items({}, {1}), false, {}}, LeafCase{"all_zero", items({"a"}, {0}), false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreemapPrepare, SortCarriesParentsAlong) {
    const auto p = common::prepare_with_pad(items({"a", "b", "c"}, {1, 3, 2}, {"g", "h", "g"}, "desc"), 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->values, (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(p->parents, (Strings{"h", "g", "g"}));
    ASSERT_EQ(p->groups.size(), 2u);
    // Both groups total 3, so their totals cannot decide the order; h leads because its item comes
    // first after the sort.
    EXPECT_EQ(p->groups[0].name, "h");
    const auto alpha = common::prepare_with_pad(items({"b", "a"}, {1, 2}, {}, "alphabetical"), 0);
    EXPECT_EQ(alpha->labels, (Strings{"a", "b"}));
}

TEST(TreemapPrepare, AreaWithoutTitle) {
    TreemapSpec s = items({"a"}, {1});
    s.title.clear();
    // Without a title the area starts 30 higher and is 30 taller, so its lower edge stays at 516.
    EXPECT_EQ(rounded(common::prepare_with_pad(s, 0)->tiles), Strings{"4.00 8.00 1092.00 508.00"});
}

}  // namespace
