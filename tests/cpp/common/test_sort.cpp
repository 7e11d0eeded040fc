/*
 * Checks how items are ordered by a keyword and how lists that belong together follow that order,
 * plus a trailing moving average. An order is a list of input positions: sort_indices is tested
 * for the order itself, sorted for applying one to rows, and apply_sort and apply_sort_groups for
 * doing both to labels, values and groups, also when their lengths differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/common/moving_average.h"
#include "services/plot/statistical/common/sort.h"

namespace common = tarn::common;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;
using Order = common::Order;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

struct OrderCase {
    const char* keyword;
    Doubles values;
    Strings labels;
    Order order;
};

class SortIndices : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortIndices, Permutation) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(common::sort_indices(c.values, c.values.size(), c.labels, c.keyword), c.order);
}

const Strings FOUR{"d", "b", "a", "c"};

// {3, 1, 3, 2} ascending gives {1, 3, 0, 2}: the positions of the 1, the 2, then both 3s. Equal
// values keep input order in both directions, so descending isn't the ascending list reversed. An
// unknown keyword, "ASC" included, keeps the input order. Labels compare by byte, so "Zebra" comes
// before "apple".
INSTANTIATE_TEST_SUITE_P(
    Table, SortIndices,
    ::testing::Values(
        OrderCase{"asc", {3, 1, 3, 2}, FOUR, {1, 3, 0, 2}}, OrderCase{"ascending", {3, 1, 3, 2}, FOUR, {1, 3, 0, 2}},
        OrderCase{"desc", {3, 1, 3, 2}, FOUR, {0, 2, 3, 1}}, OrderCase{"descending", {3, 1, 3, 2}, FOUR, {0, 2, 3, 1}},
        OrderCase{"ASC", {3, 1, 3, 2}, FOUR, {0, 1, 2, 3}}, OrderCase{"sideways", {3, 1, 3, 2}, FOUR, {0, 1, 2, 3}},
        OrderCase{"alpha", {0, 0, 0, 0}, FOUR, {2, 1, 3, 0}},
        OrderCase{"alphabetical", {0, 0, 0}, {"apple", "Zebra", ""}, {2, 1, 0}},
        OrderCase{"alpha_desc", {0, 0, 0, 0}, FOUR, {0, 3, 1, 2}}, OrderCase{"alpha", {0, 0}, {"ab", "a"}, {1, 0}},
        // NaN has no place on the value scale: last in both directions, input order kept.
        OrderCase{"asc", {NOT_A_NUMBER, 2, NOT_A_NUMBER, 1}, FOUR, {3, 1, 0, 2}},
        OrderCase{"desc", {NOT_A_NUMBER, 2, NOT_A_NUMBER, 1}, FOUR, {1, 3, 0, 2}}, OrderCase{"asc", {}, {}, {}}));

TEST(SortIndices, ManyNaNsNeverBreakTheSort) {
    // A comparator that calls NaN equal to everything is not a strict weak
    // order; with enough items that shows up as a wrong or crashing sort.
    Doubles values;
    Strings labels;
    for (int i = 0; i < 5000; ++i) {
        // Every third item is a NaN; the factor 7919 scatters the others over 0 to 999 with many
        // repeats.
        values.push_back(i % 3 == 0 ? NOT_A_NUMBER : static_cast<double>((i * 7919) % 1000));
        labels.push_back(std::to_string(i));
    }
    const Order order = common::sort_indices(values, values.size(), labels, "asc");
    ASSERT_EQ(order.size(), values.size());
    // The value order.size() means that no NaN was met so far; once a NaN sets it, a later number
    // fails the check below.
    std::size_t first_nan = order.size();
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (std::isnan(values[order[k]])) {
            if (first_nan == order.size()) first_nan = k;
            continue;
        }
        EXPECT_EQ(first_nan, order.size()) << "number after a NaN at place " << k;
        if (k > 0) {
            EXPECT_LE(values[order[k - 1]], values[order[k]]);
        }
    }
}

TEST(ApplySort, LengthsFollowTheKeyword) {
    const Strings labels{"a", "b", "c"};
    const Doubles values{5, 4, 3, 2, 1};
    // A sorting keyword first cuts both lists to the shorter length, here three, so the values 2
    // and 1 take no part. An unknown keyword cuts them too but keeps the order, while "none" and
    // the empty keyword return each list at its own length.
    const auto asc = common::apply_sort(labels, values, "asc");
    EXPECT_EQ(asc.labels, (Strings{"c", "b", "a"}));
    EXPECT_EQ(asc.values, (Doubles{3, 4, 5}));
    const auto none = common::apply_sort(labels, values, "none");
    EXPECT_EQ(none.labels.size(), 3u);
    EXPECT_EQ(none.values.size(), 5u);
    const auto empty = common::apply_sort(labels, values, "");
    EXPECT_EQ(empty.values.size(), 5u);
    const auto unknown = common::apply_sort(labels, values, "whatever");
    EXPECT_EQ(unknown.labels, labels);
    EXPECT_EQ(unknown.values, (Doubles{5, 4, 3}));
}

TEST(ApplySort, GroupsTravelWithTheirItems) {
    const auto r =
        common::apply_sort_groups({Strings{"a", "b", "c"}}, {Doubles{2, 3, 1}}, {Strings{"g1", "g2", "g3"}}, "desc");
    EXPECT_EQ(r.labels, (Strings{"b", "a", "c"}));
    EXPECT_EQ(r.values, (Doubles{3, 2, 1}));
    EXPECT_EQ(r.groups, (Strings{"g2", "g1", "g3"}));
    // A single group cuts the sorted result to one item, while "none" leaves three labels beside
    // that one group.
    const auto cut = common::apply_sort_groups({Strings{"a", "b", "c"}}, {Doubles{2, 3, 1}}, {Strings{"g1"}}, "asc");
    EXPECT_EQ(cut.labels.size(), 1u);
    const auto whole = common::apply_sort_groups({Strings{"a", "b", "c"}}, {Doubles{2, 3, 1}}, {Strings{"g1"}}, "none");
    EXPECT_EQ(whole.labels.size(), 3u);
    EXPECT_EQ(whole.groups.size(), 1u);
}

TEST(ApplySort, EmptyListsSortToEmpty) {
    const auto r = common::apply_sort({}, {}, "asc");
    EXPECT_TRUE(r.labels.empty());
    EXPECT_TRUE(r.values.empty());
}

TEST(Sorted, GathersRows) {
    const std::vector<Doubles> rows{{1, 2}, {3}, {}};
    // Place k takes rows[order[k]], so place 0 gets row 2, the empty one.
    EXPECT_EQ(common::sorted(rows, Order{2, 0, 1}), (std::vector<Doubles>{{}, {1, 2}, {3}}));
}

struct AverageCase {
    Doubles values;
    std::size_t window;
    Doubles expected;
};

class MovingAverage : public ::testing::TestWithParam<AverageCase> {};

TEST_P(MovingAverage, TrailingMeanStartsShort) {
    EXPECT_EQ(common::moving_average(GetParam().values, GetParam().window), GetParam().expected);
}

// Each place averages at most window values ending there: {2, 4, 6} with a window of 10 gives 2, 6
// / 2 = 3 and 12 / 3 = 4. A window of 0 returns the values as they are.
INSTANTIATE_TEST_SUITE_P(Table, MovingAverage,
                         ::testing::Values(AverageCase{{1, 2, 3, 4}, 2, {1, 1.5, 2.5, 3.5}},
                                           AverageCase{{1, 2, 3, 4}, 0, {1, 2, 3, 4}},
                                           AverageCase{{2, 4, 6}, 10, {2, 3, 4}}, AverageCase{{}, 3, {}}));

}  // namespace
