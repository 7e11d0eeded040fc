// Ridge preparation: grouping and order, range and grid, the estimate per
// group, the layout, and the paint order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ridgeline_page_probe.h"

namespace ridgeline = tarn::ridgeline;
using namespace tarn_test;

namespace {

ridgeline::RidgelineSpec spec_of(std::vector<double> values, std::vector<std::string> categories) {
    ridgeline::RidgelineSpec s;
    s.values = std::move(values);
    s.categories = std::move(categories);
    return s;
}

struct OrderCase {
    std::string keyword;
    std::vector<std::string> names;
};

class RidgeGroupOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RidgeGroupOrder, ByKeyword) {
    ridgeline::RidgelineSpec s = spec_of({1, 2, 3, 4}, {"B", "A", "B", "A"});
    s.srt = GetParam().keyword;
    const auto p = ridgeline::common::prepare(s, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->names, GetParam().names);
    // Values travel with their group, in request order.
    for (std::size_t i = 0; i < p->names.size(); ++i) {
        EXPECT_EQ(p->groups[i], p->names[i] == "B" ? (std::vector<double>{1, 3}) : (std::vector<double>{2, 4}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RidgeGroupOrder,
                         ::testing::Values(OrderCase{"none", {"B", "A"}}, OrderCase{"asc", {"B", "A"}},
                                           OrderCase{"desc", {"A", "B"}}, OrderCase{"alpha", {"A", "B"}},
                                           OrderCase{"alpha_desc", {"B", "A"}}, OrderCase{"Desc", {"B", "A"}}));

TEST(RidgePrepare, NothingWithoutAUsableFiniteValue) {
    EXPECT_FALSE(ridgeline::common::prepare(spec_of({}, {"a"}), false));
    EXPECT_FALSE(ridgeline::common::prepare(spec_of({1, 2}, {}), false));
    EXPECT_FALSE(ridgeline::common::prepare(spec_of({NAN, INFINITY, -INFINITY}, {"a", "b", "a"}), false));
    // Only the first min(values, categories) pairs count.
    const auto p = ridgeline::common::prepare(spec_of({1, 2, 3, 99}, {"a", "b", "a"}), false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x_hi, 3 + 0.24);
    const auto q = ridgeline::common::prepare(spec_of({1, 2}, {"a", "b", "c", "d"}), false);
    EXPECT_EQ(q->names.size(), 2u);
}

TEST(RidgePrepare, RangeGridAndEstimate) {
    std::vector<double> values;
    for (int v = 1; v <= 20; ++v) values.push_back(v);
    ridgeline::RidgelineSpec s = spec_of(values, std::vector<std::string>(20, "one"));
    s.w = 900;
    const auto p = ridgeline::common::prepare(s, false);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x_lo, -1.28);
    EXPECT_DOUBLE_EQ(p->x_hi, 22.28);
    ASSERT_EQ(p->xs.size(), 60u);
    EXPECT_EQ(p->xs.front(), p->x_lo);
    EXPECT_DOUBLE_EQ(p->xs.back(), p->x_hi);
    EXPECT_EQ(p->layout.right, 20);
    EXPECT_EQ(p->layout.plot_w, 750);
    s.n_points = 10;
    EXPECT_EQ(ridgeline::common::prepare(s, false)->xs.size(), 40u);

    // One value: bandwidth 1 over the axis of equal values, 4.5 to 5.5: the
    // ridge's top of 1/sqrt(2 pi) over the value, falling to either end.
    const auto single = ridgeline::common::prepare(spec_of({5}, {"x"}), false);
    EXPECT_DOUBLE_EQ(single->x_lo, 4.5);
    EXPECT_DOUBLE_EQ(single->x_hi, 5.5);
    EXPECT_NEAR(single->dens[0].front(), 0.3989422804014327 * std::exp(-0.125), 1e-12);
    EXPECT_NEAR(single->dens[0].back(), 0.3989422804014327 * std::exp(-0.125), 1e-12);
    EXPECT_NEAR(single->max_density, 0.3989422804014327, 1e-3);
}

// The tallest ridge is the scale of every ridge: samples spread over 1e12,
// with densities near 1e-13, keep their own as it, not a floor above it.
TEST(RidgePrepare, TallestRidgeAtAnyScale) {
    std::vector<double> values;
    for (int v = 1; v <= 20; ++v) values.push_back(v);
    const auto plain = ridgeline::common::prepare(spec_of(values, std::vector<std::string>(20, "one")), false);
    for (double& v : values) v *= 1e12;
    const auto huge = ridgeline::common::prepare(spec_of(values, std::vector<std::string>(20, "one")), false);
    ASSERT_TRUE(plain && huge);
    EXPECT_NEAR(huge->max_density * 1e12 / plain->max_density, 1.0, 1e-9);
}

TEST(RidgePrepare, LargeGroupsAreSampledAndSetTheirOwnBandwidth) {
    // 41 values: every second one, 21 in all, sets the bandwidth and the sum.
    std::vector<double> values;
    for (int i = 0; i < 41; ++i) values.push_back(i % 2 == 0 ? i : 1000);
    std::vector<double> sampled;
    for (int i = 0; i < 41; i += 2) sampled.push_back(i);
    const auto odd = ridgeline::common::prepare(spec_of(values, std::vector<std::string>(41, "g")), false);
    ridgeline::RidgelineSpec same_range = spec_of(sampled, std::vector<std::string>(21, "g"));
    same_range.values.push_back(1000);  // the same range, in a category of its own
    same_range.categories.push_back("wide");
    const auto even = ridgeline::common::prepare(same_range, false);
    EXPECT_EQ(odd->dens[0], even->dens[0]);

    // A value that is not a number: the bandwidth falls to 1e-12 and the
    // value adds no term.
    const auto gappy = ridgeline::common::prepare(spec_of({1, NAN, 3}, {"g", "g", "g"}), false);
    ASSERT_TRUE(gappy);
    for (double d : gappy->dens[0]) EXPECT_EQ(d, 0.0);
    EXPECT_EQ(gappy->max_density, 1e-12);
}

struct LayoutCase {
    std::string title;
    std::int32_t height;
    std::size_t groups;
    double overlap;
    bool spaced;
    std::int32_t top, plot_h, row_h, ridge_h, axis_y;
};

class RidgeLayoutOf : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RidgeLayoutOf, Measures) {
    const LayoutCase& c = GetParam();
    ridgeline::RidgelineSpec s;
    for (std::size_t g = 0; g < c.groups; ++g) {
        s.values.push_back(static_cast<double>(g));
        s.categories.push_back("g" + std::to_string(g));
    }
    s.title = c.title;
    s.h = c.height;
    s.overlap = c.overlap;
    const auto p = ridgeline::common::prepare(s, c.spaced);
    ASSERT_TRUE(p);
    const ridgeline::RidgeLayout& l = p->layout;
    EXPECT_EQ(l.top, c.top);
    EXPECT_EQ(l.left, 130);
    EXPECT_EQ(l.bottom, 44);
    EXPECT_EQ(l.right, c.groups >= 2 ? 130 : 20);
    EXPECT_EQ(l.plot_w, c.groups >= 2 ? 640 : 750);
    EXPECT_EQ(l.plot_h, c.plot_h);
    EXPECT_EQ(l.row_h, c.row_h);
    EXPECT_EQ(l.ridge_h, c.ridge_h);
    EXPECT_EQ(l.axis_y, c.axis_y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RidgeLayoutOf,
    ::testing::Values(LayoutCase{"", 520, 4, 0.5, false, 0, 476, 119, 178, 476},
                      // Under a title the top ridge (a spike at its full height, 165 over
                      // the rows' 110) rose from y 146 to -19, past the picture and through
                      // the title: the rows move down until it stands clear of the title, inside.
                      LayoutCase{"T", 520, 4, 0.5, false, 53, 423, 105, 157, 476},
                      LayoutCase{"T", 520, 4, 0.5, true, 36, 440, 110, 115, 476},
                      LayoutCase{"", 520, 4, 2.0, true, 0, 476, 119, 124, 476},
                      LayoutCase{"", 520, 4, 5.0, false, 0, 476, 119, 357, 476},
                      LayoutCase{"", 520, 4, -1.0, false, 0, 476, 119, 119, 476},
                      LayoutCase{"", 100, 200, 0.5, false, 0, 56, 1, 1, 56},
                      LayoutCase{"", 10, 3, 0.5, false, 0, -34, 1, 1, -34},
                      LayoutCase{"", -2147483647 - 1, 2, 0.5, false, 0, -2147483647 - 1, 1, 1, -2147483647 - 1},
                      LayoutCase{"", 2147483647, 2, 0.5, false, 0, 2147483603, 1073741801, 1610612701,
                                 2147483603}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::to_string(info.index); });

// One group alone rises (1 + overlap) rows high: from the rows' usual top
// its peak would stand through the title and past the picture's top. The
// rows move down until it stands inside the picture, under the title's box
// (the peak is at the middle of the range, under a centred title), the axis
// where it was.
TEST(RidgeLayoutOf, ARidgeRisingIntoTheTitleMovesTheRowsDown) {
    ridgeline::RidgelineSpec s = spec_of({1, 2, 2, 2, 3}, {"a", "a", "a", "a", "a"});
    s.title = "Daily highs of one station";
    s.h = 520;
    s.overlap = 0.5;
    const auto p = ridgeline::common::prepare(s, false);
    ASSERT_TRUE(p);
    const ridgeline::RidgeLayout& l = p->layout;
    const double peak = l.top + l.row_h - l.ridge_h;
    EXPECT_GE(peak, 24 + 0.3 * 15 + 2);
    EXPECT_LT(peak, 24 + 0.3 * 15 + 4);  // and no lower than it must
    EXPECT_EQ(l.axis_y, 476);
    EXPECT_EQ(l.top + l.plot_h, 476);
}

struct DrawOrderCase {
    std::size_t k;
    std::vector<std::uint64_t> priority;
    std::vector<std::size_t> order;
};

class RidgeDrawOrder : public ::testing::TestWithParam<DrawOrderCase> {};

TEST_P(RidgeDrawOrder, PriorityRidgesLast) {
    EXPECT_EQ(ridgeline::common::draw_order(GetParam().k, GetParam().priority), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RidgeDrawOrder,
    ::testing::Values(DrawOrderCase{4, {}, {3, 2, 1, 0}}, DrawOrderCase{4, {2}, {3, 1, 0, 2}},
                      DrawOrderCase{4, {2, 3}, {1, 0, 2, 3}}, DrawOrderCase{4, {1, 1}, {3, 2, 0, 1}},
                      DrawOrderCase{4, {7}, {3, 2, 1, 0}}, DrawOrderCase{4, {0}, {3, 2, 1, 0}},
                      DrawOrderCase{4, {3}, {2, 1, 0, 3}}, DrawOrderCase{4, {1, 2, 1}, {3, 0, 2, 1}},
                      DrawOrderCase{4, {18446744073709551615ULL, 2}, {3, 1, 0, 2}}, DrawOrderCase{0, {0}, {}},
                      DrawOrderCase{1, {0, 0, 0}, {0}}),
    [](const testing::TestParamInfo<DrawOrderCase>& info) { return std::to_string(info.index); });

TEST(RidgeDrawOrder, LongPriorityListsMatchMovingEachEntryInTurn) {
    // The plain rule, moving each entry to the end one after the other, on a
    // long list with many repeats.
    std::vector<std::uint64_t> priority;
    for (std::uint64_t i = 0; i < 5000; ++i) priority.push_back((i * 7919) % 60);
    std::vector<std::size_t> expected;
    for (std::size_t i = 50; i-- > 0;) expected.push_back(i);
    for (std::uint64_t p : priority) {
        if (p >= 50) continue;
        expected.erase(std::find(expected.begin(), expected.end(), p));
        expected.push_back(p);
    }
    EXPECT_EQ(ridgeline::common::draw_order(50, priority), expected);
}

}  // namespace
