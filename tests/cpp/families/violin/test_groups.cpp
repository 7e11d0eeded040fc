// Violin groups, bandwidth and kernel sums.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/violin/density.h"
#include "services/plot/statistical/violin/groups.h"

namespace violin = tarn::violin;
using Strings = std::vector<std::string>;
using Values = std::vector<double>;

namespace {

// Checks how labelled values are split into groups with quartiles and means, how those groups are
// ordered, and how bandwidths and kernel sums come out. The group tests hand parallel label and
// value lists to group_data and read names, values and statistics back; the sort cases pass its
// result on to sort_groups. The bandwidth and density tests call estimate_bw and kde_curve on bare
// value lists, so they do not depend on grouping. Expected figures are small enough to redo by
// hand.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

Strings names(const std::vector<violin::GroupStat>& groups) {
    Strings out;
    for (const auto& g : groups) out.push_back(g.name);
    return out;
}

TEST(ViolinGroups, NonFiniteValuesCreateNothing) {
    const auto one = violin::group_data(Strings{"A", "B", "A"}, Values{1, NOT_A_NUMBER, 3});
    ASSERT_EQ(names(one), Strings{"A"});
    // The outer parentheses are needed: without them the comma inside the braces would split the
    // macro's arguments.
    EXPECT_EQ(one[0].values, (Values{1, 3}));

    const auto groups =
        violin::group_data(Strings{"A", "B", "A", "C", "A", "B"}, Values{3, NOT_A_NUMBER, 1, INF, 2, 5});
    ASSERT_EQ(names(groups), (Strings{"A", "B"}));
    const violin::GroupStat& a = groups[0];
    EXPECT_EQ(a.values, (Values{3, 1, 2}));
    // Sorting must not disturb the input order held in values. Quartiles interpolate between
    // sorted neighbours: q1 of three values sits at position 0.25 * 2 = 0.5, halfway from 1 to 2.
    EXPECT_EQ(a.sorted, (Values{1, 2, 3}));
    EXPECT_DOUBLE_EQ(a.q1, 1.5);
    EXPECT_DOUBLE_EQ(a.median, 2);
    EXPECT_DOUBLE_EQ(a.q3, 2.5);
    EXPECT_DOUBLE_EQ(a.mean, 2);
    EXPECT_EQ(a.n, 3u);
    EXPECT_EQ(groups[1].values, Values{5});
}

TEST(ViolinGroups, LabelsWhoseFirstValuesAreNotFiniteComeInLater) {
    // A group takes its place at its first finite value, so the NaN under "late" reserves nothing
    // and "early" comes first.
    const auto groups = violin::group_data(Strings{"late", "early", "late"}, Values{NOT_A_NUMBER, 1, 2});
    EXPECT_EQ(names(groups), (Strings{"early", "late"}));
    EXPECT_TRUE(violin::group_data(Strings{"a", "b", "c"}, Values{NOT_A_NUMBER, INF, -INF}).empty());
    // With 18 values for three labels, the values past the last label create no group.
    EXPECT_EQ(violin::group_data(Strings{"a", "b", "c"}, Values(18, 1.0)).size(), 3u);
}

TEST(ViolinGroups, ManyDistinctLabelsKeepTheirOrder) {
    Strings labels;
    Values values;
    for (int i = 0; i < 20000; ++i) {
        // 7919 shares no factor with 10000, so the first 10000 steps give 10000 different labels
        // in scattered order and the next 10000 repeat them in the same order. Group i therefore
        // holds values i and i + 10000.
        labels.push_back("g" + std::to_string((i * 7919) % 10000));
        values.push_back(i);
    }
    const auto groups = violin::group_data(labels, values);
    ASSERT_EQ(groups.size(), 10000u);
    for (std::size_t i = 0; i < 10000; ++i) {
        EXPECT_EQ(groups[i].name, labels[i]);
        EXPECT_EQ(groups[i].values, (Values{values[i], values[i + 10000]}));
    }
}

TEST(ViolinGroups, SummaryOfFourValues) {
    const auto g = violin::group_data(Strings(4, "x"), Values{4, 2, 1, 3})[0];
    // Position 0.25 * 3 = 0.75 between the sorted values 1 and 2 gives 1.75.
    EXPECT_DOUBLE_EQ(g.q1, 1.75);
    EXPECT_DOUBLE_EQ(g.median, 2.5);
    EXPECT_DOUBLE_EQ(g.q3, 3.25);
    EXPECT_DOUBLE_EQ(g.mean, 2.5);
    EXPECT_DOUBLE_EQ(g.min, 1);
    EXPECT_DOUBLE_EQ(g.max, 4);
    const auto single = violin::group_data(Strings{"v"}, Values{7.5})[0];
    for (double x : {single.q1, single.median, single.q3, single.mean, single.min, single.max}) {
        EXPECT_DOUBLE_EQ(x, 7.5);
    }
}

struct SortCase {
    std::string order;
    Strings expected;
};

class ViolinSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ViolinSort, Order) {
    // Medians: b 5, a 2, c 5, B 1, d 9, ab 0, "" 3.
    const Strings labels = {"b", "a", "c", "B", "d", "ab", ""};
    const Values medians = {5, 2, 5, 1, 9, 0, 3};
    EXPECT_EQ(names(violin::sort_groups(violin::group_data(labels, medians), GetParam().order)), GetParam().expected);
}

// "b" and "c" share median 5 and keep their input order in both directions. An unknown order such
// as "DESC" leaves the groups as they came, since matching is case-sensitive. The alphabetical
// orders compare bytes, which puts "B" before "a".
INSTANTIATE_TEST_SUITE_P(Orders, ViolinSort,
                         ::testing::Values(SortCase{"none", {"b", "a", "c", "B", "d", "ab", ""}},
                                           SortCase{"DESC", {"b", "a", "c", "B", "d", "ab", ""}},
                                           SortCase{"desc", {"d", "b", "c", "", "a", "B", "ab"}},
                                           SortCase{"ascending", {"ab", "B", "a", "", "b", "c", "d"}},
                                           SortCase{"alpha", {"", "B", "a", "ab", "b", "c", "d"}},
                                           SortCase{"alpha_desc", {"d", "c", "b", "ab", "a", "B", ""}}));

TEST(ViolinBandwidth, WorkedExamples) {
    // The figures fit 0.9 * min(population deviation, quartile range / 1.34) * n^-0.2. For 1 to 4
    // the deviation 1.1180 is the smaller, giving 0.7626; for 1 and 3 it is 1 / 1.34 = 0.7463,
    // giving 0.5847.
    EXPECT_NEAR(violin::estimate_bw(Values{1, 2, 3, 4}, 1.0), 0.7626, 5e-5);
    // A multiplier of 0 or NaN acts as 0.05: 0.05 * 0.7626 = 0.03813.
    EXPECT_NEAR(violin::estimate_bw(Values{1, 2, 3, 4}, 0.0), 0.03813, 5e-6);
    EXPECT_NEAR(violin::estimate_bw(Values{1, 2, 3, 4}, NOT_A_NUMBER), 0.03813, 5e-6);
    EXPECT_NEAR(violin::estimate_bw(Values{1, 3}, 1.0), 0.5847, 5e-5);
    EXPECT_EQ(violin::estimate_bw(Values{7}, 3.0), 1.0);
    EXPECT_EQ(violin::estimate_bw(Values{}, 3.0), 1.0);
    // Equal values have no spread to scale, so even a multiplier of 1000 leaves the floor.
    EXPECT_EQ(violin::estimate_bw(Values{2, 2, 2}, 1000.0), 1e-6);
}

TEST(ViolinDensity, KernelSumsOfOneValue) {
    // Four steps from -2 over a range of 4 make five grid points, -2 to 2, where the curve equals
    // the standard normal density.
    const Values d = violin::kde_curve(Values{0}, 4, -2, 4, 1);
    const Values expected = {0.05399, 0.24197, 0.39894, 0.24197, 0.05399};
    ASSERT_EQ(d.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(d[i], expected[i], 5e-6);
}

TEST(ViolinDensity, SumsGrowWithTheGroupAndStopAtFourBandwidths) {
    const Values twice = violin::kde_curve(Values{0, 0}, 4, -2, 4, 1);
    EXPECT_NEAR(twice[2], 2 * 0.39894, 5e-6);
    // Grid points 0 and 8, the value exactly 4 bandwidths from both.
    EXPECT_EQ(violin::kde_curve(Values{4}, 1, 0, 8, 1), (Values{0, 0}));
    EXPECT_GT(violin::kde_curve(Values{3.999}, 1, 0, 8, 1)[0], 0.0);
    // Only the values near a grid point add to it, whatever their number.
    const Values far = violin::kde_curve(Values{-100, 0, 100}, 4, -2, 4, 1);
    EXPECT_EQ(far, violin::kde_curve(Values{0}, 4, -2, 4, 1));
}

TEST(ViolinDensity, DegenerateInputs) {
    EXPECT_EQ(violin::kde_curve(Values{}, 3, 0, 1, 1), Values(4, 0.0));
    EXPECT_EQ(violin::kde_curve(Values{1}, 3, 0, 1, 0), Values(4, 0.0));
    EXPECT_EQ(violin::kde_curve(Values{1}, 3, 0, 1, -1), Values(4, 0.0));
    EXPECT_EQ(violin::kde_curve(Values{0.5}, 0, 0, 1, 1), Values{0.0});  // position 0/0
    // A bandwidth at its floor: only a grid point within 4e-6 sees the value.
    const Values spike = violin::kde_curve(Values{2, 2, 2}, 32, 1.92, 0.16, 1e-6);
    for (std::size_t i = 0; i < spike.size(); ++i) {
        if (i == 16) {
            EXPECT_GT(spike[i], 0.0);
        } else {
            EXPECT_EQ(spike[i], 0.0) << i;
        }
    }
}

}  // namespace
