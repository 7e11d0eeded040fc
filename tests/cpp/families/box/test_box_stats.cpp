/*
 * Checks the numbers behind a box plot and the gathering of labelled values that feeds them.
 * Values are grouped by label in order of first appearance, each group is summarised into
 * quartiles, whiskers, outliers and mean, and the groups can then be reordered by a sort keyword.
 * Small inputs are compared with results written out by hand. Large generated inputs are compared
 * with a plain sorting implementation kept here, mostly bit for bit, so that the sign of a zero
 * counts. The generators start from fixed seeds, so every run sees the same data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <string>
#include <vector>

#include "services/plot/statistical/box/box_stats.h"
#include "services/plot/statistical/box/category_groups.h"

namespace box = tarn::box;
using Doubles = std::vector<double>;
using Strings = std::vector<std::string>;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

struct BoxCase {
    const char* name;
    Doubles values;
    double q1, median, q3, whisker_lo, whisker_hi;
    Doubles outliers;
    std::uint64_t n;
    double mean;
};

// The table cases register under "Cases/ComputeBox", so the plain tests further down can use the
// suite name ComputeBox without clashing with this fixture.
class ComputeBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ComputeBox, Summary) {
    const BoxCase& c = GetParam();
    const box::BoxStats b = box::compute_box(c.values);
    EXPECT_DOUBLE_EQ(b.q1, c.q1);
    EXPECT_DOUBLE_EQ(b.median, c.median);
    EXPECT_DOUBLE_EQ(b.q3, c.q3);
    EXPECT_DOUBLE_EQ(b.whisker_lo, c.whisker_lo);
    EXPECT_DOUBLE_EQ(b.whisker_hi, c.whisker_hi);
    EXPECT_EQ(b.outliers, c.outliers);
    EXPECT_EQ(b.n, c.n);
    EXPECT_DOUBLE_EQ(b.mean, c.mean);
}

// A quantile p sits at position p * (n - 1) of the sorted finite values and is interpolated
// between neighbours: for {2, 10}, q1 is at 0.25, giving 2 + 0.25 * 8 = 4. With outliers on both
// sides, q1 = 1.5 and q3 = 4.5 put the fences at -3 and 9, so -50 and 60 fall out and the whiskers
// stop at 1 and 5. Here n counts finite values only, and a group without one gives zeros
// throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeBox,
    ::testing::Values(
        // Fences at 2 - 3 = -1 and 4 + 3 = 7: 100 is the one outlier.
        BoxCase{"one_outlier", {1, 2, 3, 4, 100}, 2, 3, 4, 1, 4, {100}, 5, 22},
        BoxCase{"outliers_both_sides", {-50, 1, 2, 3, 4, 5, 60}, 1.5, 3, 4.5, 1, 5, {-50, 60}, 7, 25.0 / 7},
        BoxCase{"single_value", {7.5}, 7.5, 7.5, 7.5, 7.5, 7.5, {}, 1, 7.5},
        BoxCase{"two_values", {10, 2}, 4, 6, 8, 2, 10, {}, 2, 6},
        BoxCase{"all_equal", {3, 3, 3, 3}, 3, 3, 3, 3, 3, {}, 4, 3},
        BoxCase{"non_finite_dropped", {NOT_A_NUMBER, 5, INFINITE, 3}, 3.5, 4, 4.5, 3, 5, {}, 2, 4},
        BoxCase{"only_non_finite", {NOT_A_NUMBER, -INFINITE}, 0, 0, 0, 0, 0, {}, 0, 0},
        BoxCase{"empty", {}, 0, 0, 0, 0, 0, {}, 0, 0},
        // A value exactly on a fence (2 - 1.5 * 2 = -1) is inside.
        BoxCase{"value_on_fence", {-1, 2, 3, 4, 4}, 2, 3, 4, -1, 4, {}, 5, 2.4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeBox, OrderOfInputDoesNotMatter) {
    Doubles values{9, 1, 4, 4, 120, -3, 7, 2};
    const box::BoxStats first = box::compute_box(values);
    // next_permutation returns false after the last arrangement in ascending order, so the walk
    // has to start from the sorted one to visit them all. The two 4s are interchangeable, which
    // leaves 8! / 2 = 20160 arrangements.
    std::sort(values.begin(), values.end());
    do {
        const box::BoxStats b = box::compute_box(values);
        ASSERT_EQ(b.q1, first.q1);
        ASSERT_EQ(b.median, first.median);
        ASSERT_EQ(b.q3, first.q3);
        ASSERT_EQ(b.whisker_lo, first.whisker_lo);
        ASSERT_EQ(b.whisker_hi, first.whisker_hi);
        ASSERT_EQ(b.outliers, first.outliers);
        ASSERT_EQ(b.mean, first.mean);
    } while (std::next_permutation(values.begin(), values.end()));
}

TEST(ComputeBox, SignedZerosKeepTheirInputOrder) {
    // The quartiles of a run of zeros are the zeros standing there: the sign
    // each one shows is the sign of the zero given in that place among them.
    for (const Doubles& values : {Doubles{-0.0, 1, 0.0, -1, 0.0, 0.0, -0.0}, Doubles{0.0, 0.0, -0.0, -0.0},
                                  Doubles{5, -0.0, -0.0, -0.0, -0.0, -7}}) {
        Doubles zeros;
        for (double v : values)
            if (v == 0.0) zeros.push_back(v);
        Doubles sorted = values;
        // -0.0 and 0.0 compare equal, so only a stable sort is sure to leave the zeros in input
        // order.
        std::stable_sort(sorted.begin(), sorted.end());
        const box::BoxStats b = box::compute_box(values);
        for (const auto& [got, p] : {std::pair{b.q1, 0.25}, {b.median, 0.5}, {b.q3, 0.75}}) {
            const double pos = p * static_cast<double>(sorted.size() - 1);
            // A fractional position is interpolated and has no single input value whose sign it
            // could show. Seven values put the median at position 3, which is checked, and the
            // quartiles at 1.5 and 4.5, which are skipped.
            if (pos != std::floor(pos)) continue;
            EXPECT_EQ(std::signbit(got), std::signbit(sorted[static_cast<std::size_t>(pos)])) << p;
        }
        // The sum starts from -0.0 because 0.0 + -0.0 is 0.0, which would hide a run made of
        // negative zeros. Dividing by a positive count keeps the sign, so the sum can stand in for
        // the mean.
        EXPECT_EQ(std::signbit(b.mean), std::signbit(std::accumulate(sorted.begin(), sorted.end(), -0.0)));
    }
}

TEST(ComputeBox, HugeValuesStayOrdered) {
    // Interquartile arithmetic overflows to infinity; the record stays usable.
    const double big = std::numeric_limits<double>::max();
    // The distance between the quartiles is twice the largest double, hence infinite, and so are
    // the fences, which no finite value can lie outside. Only the order of the fields is checked,
    // not their exact values.
    const box::BoxStats b = box::compute_box(Doubles{-big, big, -big, big});
    EXPECT_EQ(b.n, 4u);
    EXPECT_LE(b.whisker_lo, b.q1);
    EXPECT_GE(b.whisker_hi, b.q3);
    EXPECT_TRUE(b.outliers.empty());
}

TEST(GroupValues, FirstAppearanceOrderExactLabels) {
    const box::Categories c =
        box::group_values(Strings{"A", "B", "A", "C", "a", ""}, Doubles{1, 2, 3, 4, 5, NOT_A_NUMBER});
    EXPECT_EQ(c.names, (Strings{"A", "B", "C", "a", ""}));
    ASSERT_EQ(c.groups.size(), 5u);
    EXPECT_EQ(c.groups[0], (Doubles{1, 3}));
    EXPECT_EQ(c.groups[1], (Doubles{2}));
    EXPECT_EQ(c.groups[2], (Doubles{4}));
    EXPECT_EQ(c.groups[3], (Doubles{5}));
    ASSERT_EQ(c.groups[4].size(), 1u);  // non-finite values are kept here
    // NaN is unequal to itself, so comparing whole vectors would fail here even when the value was
    // kept.
    EXPECT_TRUE(std::isnan(c.groups[4][0]));
}

TEST(GroupValues, ShorterListDecides) {
    EXPECT_EQ(box::group_values(Strings{"x", "y", "z"}, Doubles{1, 2, 3, 4, 5}).names, (Strings{"x", "y", "z"}));
    // Labels beyond the last value open no group: "y" and "z" leave no empty entries behind.
    EXPECT_EQ(box::group_values(Strings{"x", "y", "z"}, Doubles{1}).names, (Strings{"x"}));
    EXPECT_TRUE(box::group_values(Strings{}, Doubles{1}).names.empty());
}

// Labels as numbered texts gather as the same labels given as plain texts.
struct NumberedCase {
    const char* name;
    Strings names;
    // Each number is an index into names, and the number at position i labels the value at
    // position i.
    std::vector<std::uint32_t> numbers;
    Doubles values;
    Strings expected_names;
    std::vector<Doubles> expected_groups;
};

class GroupNumberedValues : public ::testing::TestWithParam<NumberedCase> {};

TEST_P(GroupNumberedValues, AsPlainLabels) {
    const NumberedCase& c = GetParam();
    const tarn::chart_input::NumberedTexts labels{c.names, c.numbers};
    const box::Categories numbered = box::group_values(labels, c.values);
    EXPECT_EQ(numbered.names, c.expected_names);
    EXPECT_EQ(numbered.groups, c.expected_groups);
    const box::Categories plain = box::group_values(labels.texts(), c.values);
    EXPECT_EQ(plain.names, numbered.names);
    EXPECT_EQ(plain.groups, numbered.groups);
}

// In "alternating" the numbers 0, 1, 2, 1, 0 send the values 1 to 5 to a, b, c, b, a, which gives
// {1, 5}, {2, 4} and {3}. A text whose number is never reached gets no group, as "z" in "fewer
// values". The last case can use plain equality because infinity, unlike NaN, equals itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupNumberedValues,
    ::testing::Values(
        NumberedCase{"runs", {"a", "b"}, {0, 0, 1, 1, 0}, {1, 2, 3, 4, 5}, {"a", "b"}, {{1, 2, 5}, {3, 4}}},
        NumberedCase{"alternating", {"a", "b", "c"}, {0, 1, 2, 1, 0}, {1, 2, 3, 4, 5}, {"a", "b", "c"},
                     {{1, 5}, {2, 4}, {3}}},
        NumberedCase{"fewer values", {"x", "y", "z"}, {0, 1, 0, 2}, {7, 8}, {"x", "y"}, {{7}, {8}}},
        NumberedCase{"more values", {"x", "y"}, {0, 1}, {7, 8, 9}, {"x", "y"}, {{7}, {8}}},
        NumberedCase{"one value", {"x", "y"}, {0, 1}, {7}, {"x"}, {{7}}},
        NumberedCase{"no values", {"x"}, {0, 0}, {}, {}, {}},
        NumberedCase{"empty texts", {"", "a"}, {0, 1, 0}, {1, 2, 3}, {"", "a"}, {{1, 3}, {2}}},
        NumberedCase{"infinite kept", {"a"}, {0, 0}, {INFINITE, 1}, {"a"}, {{INFINITE, 1}}}),
    [](const testing::TestParamInfo<NumberedCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // case.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

struct SortCase {
    const char* keyword;
    Strings expected;
};

class SortedGroups : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortedGroups, ByMedianOrName) {
    // Medians 2, 5, 5, 1.
    const box::Categories c = box::group_values(Strings{"lo", "hi1", "hi2", "min"}, Doubles{2, 5, 5, 1});
    std::vector<box::BoxStats> stats;
    for (const Doubles& g : c.groups) stats.push_back(box::compute_box(g));
    // stats[i] must describe groups[i] on entry, as the three lists are reordered together. The
    // vector is moved from here and is not read again.
    const box::SummarisedCategories s = box::sorted_groups(c.names, c.groups, std::move(stats), GetParam().keyword);
    EXPECT_EQ(s.names, GetParam().expected);
    ASSERT_EQ(s.groups.size(), s.names.size());
    ASSERT_EQ(s.stats.size(), s.names.size());
    for (std::size_t i = 0; i < s.names.size(); ++i) {
        // Every group holds one value, which is also its median, so a summary that parted from its
        // group in the sort would show here.
        EXPECT_EQ(s.stats[i].median, s.groups[i][0]) << s.names[i];
    }
}

// The tie between hi1 and hi2 keeps input order under both "desc" and "asc"; only "alpha_desc"
// turns it round. Keywords are case-sensitive, and one that is not known, such as "Desc", leaves
// the groups in input order.
INSTANTIATE_TEST_SUITE_P(Keywords, SortedGroups,
                         ::testing::Values(SortCase{"desc", {"hi1", "hi2", "lo", "min"}},
                                           SortCase{"descending", {"hi1", "hi2", "lo", "min"}},
                                           SortCase{"asc", {"min", "lo", "hi1", "hi2"}},
                                           SortCase{"alpha", {"hi1", "hi2", "lo", "min"}},
                                           SortCase{"alpha_desc", {"min", "lo", "hi2", "hi1"}},
                                           SortCase{"Desc", {"lo", "hi1", "hi2", "min"}},
                                           SortCase{"none", {"lo", "hi1", "hi2", "min"}},
                                           SortCase{"", {"lo", "hi1", "hi2", "min"}}));

// Groups summarised on the pool give each group's own summary, in order,
// whatever their sizes (an empty group and one of one value among them).
TEST(ComputeBoxes, OnThePoolEveryGroupAsAlone) {
    std::vector<Doubles> groups(9);
    std::uint64_t state = 7;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::size_t n = g == 3 ? 0 : g == 5 ? 1 : 20000 + g * 977;
        for (std::size_t i = 0; i < n; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The shift leaves 53 bits and the divisor is 2^53, so the base value lies in [-5, 5).
            // Every seventh value is raised by 40. In the large groups the quartiles stay among
            // the base values, so the upper fence is at most 5 + 1.5 * 10 = 20 and every raised
            // value is an outlier.
            groups[g].push_back(static_cast<double>(state >> 11) / 9007199254740992.0 * 10.0 - 5.0 + (i % 7 == 0 ? 40 : 0));
        }
    }
    groups[1][5] = -0.0;
    groups[1][9] = 0.0;
    // The spans point into the groups' own storage, so they are taken after the last push_back,
    // which could have moved it.
    const std::vector<std::span<const double>> spans(groups.begin(), groups.end());
    const std::vector<box::BoxStats> all = box::compute_boxes(spans);
    ASSERT_EQ(all.size(), groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const box::BoxStats one = box::compute_box(groups[g]);
        EXPECT_EQ(all[g].n, one.n) << g;
        EXPECT_EQ(all[g].outliers, one.outliers) << g;
        // Comparing bit patterns tells -0.0 from 0.0, which == treats as equal.
        for (auto [a, b] : {std::pair{all[g].q1, one.q1}, {all[g].median, one.median}, {all[g].q3, one.q3},
                            {all[g].whisker_lo, one.whisker_lo}, {all[g].whisker_hi, one.whisker_hi},
                            {all[g].mean, one.mean}})
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b)) << g;
    }
}

// The five numbers of a large group as a sort gives them: the finite values in
// a stable order (zeros keep their input order), quartiles interpolated
// between neighbours, outliers outside the first and last values within the
// fences.
box::BoxStats sorted_reference(const Doubles& values) {
    Doubles s;
    for (double v : values)
        if (std::isfinite(v)) s.push_back(v);
    std::stable_sort(s.begin(), s.end());
    box::BoxStats b;
    b.n = s.size();
    // Needs at least one finite value, since s.size() - 1 wraps around on an empty list. A whole
    // position returns the element itself: the interpolation would add 0.0 to it and turn -0.0
    // into 0.0.
    auto quantile = [&](double p) {
        const double pos = p * static_cast<double>(s.size() - 1);
        const auto lo = static_cast<std::size_t>(std::floor(pos));
        const auto hi = std::min(static_cast<std::size_t>(std::ceil(pos)), s.size() - 1);
        return lo == hi ? s[lo] : s[lo] + (pos - static_cast<double>(lo)) * (s[hi] - s[lo]);
    };
    b.q1 = quantile(0.25);
    b.median = quantile(0.5);
    b.q3 = quantile(0.75);
    const double reach = (b.q3 - b.q1) * box::WHISKER_REACH;
    const double lower = b.q1 - reach, upper = reach + b.q3;
    const auto inside = std::find_if(s.begin(), s.end(), [&](double v) { return v >= lower; });
    // base() of the reverse iterator points one past the last value within the upper fence, so
    // past - 1 is that value.
    const auto past = std::find_if(s.rbegin(), s.rend(), [&](double v) { return v <= upper; }).base();
    // A whisker never ends inside the box. For {-100, 1, 1, 1}, q1 is interpolated to -24.25 and
    // the lower fence is -62.125; the first value within it is 1, above q1, so the whisker stays
    // at -24.25.
    b.whisker_lo = inside != s.end() ? std::min(b.q1, *inside) : b.q1;
    b.whisker_hi = past != s.begin() ? std::max(b.q3, *(past - 1)) : b.q3;
    b.outliers.assign(s.begin(), inside);
    // Starting from the later of the two iterators keeps the low and high ranges from overlapping,
    // so no value is listed twice.
    b.outliers.insert(b.outliers.end(), std::max(inside, past), s.end());
    b.mean = std::accumulate(s.begin(), s.end(), -0.0) / static_cast<double>(s.size());
    return b;
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

struct LargeCase {
    const char* name;
    std::size_t n;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The random
    // argument has 53 bits and converts to double exactly.
    double (*value)(std::uint64_t random, std::size_t i);
    bool exact;  // every partial sum is a double: the mean is the sorted sum's to the bit
};

class LargeGroups : public ::testing::TestWithParam<LargeCase> {};

// Large groups are summarised without sorting them; every number is the one a
// sort gives, the signs of zeros included, and the mean is the same for any
// order of the values.
TEST_P(LargeGroups, AsSorted) {
    const LargeCase& c = GetParam();
    Doubles values;
    std::uint64_t state = c.n;
    for (std::size_t i = 0; i < c.n; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        values.push_back(c.value(state >> 11, i));
    }
    const box::BoxStats want = sorted_reference(values);
    const box::BoxStats got = box::compute_box(values);
    EXPECT_EQ(got.n, want.n);
    for (auto [a, b] : {std::pair{got.q1, want.q1}, {got.median, want.median}, {got.q3, want.q3},
                        {got.whisker_lo, want.whisker_lo}, {got.whisker_hi, want.whisker_hi}})
        EXPECT_EQ(bits(a), bits(b)) << a << " " << b;
    ASSERT_EQ(got.outliers.size(), want.outliers.size());
    for (std::size_t i = 0; i < got.outliers.size(); ++i) EXPECT_EQ(bits(got.outliers[i]), bits(want.outliers[i])) << i;
    if (c.exact) EXPECT_EQ(bits(got.mean), bits(want.mean));
    else EXPECT_NEAR(got.mean, want.mean, std::fabs(want.mean) * 1e-12);
    // Only the mean is compared for the reversed input: which zero stands at a quartile depends on
    // the input order, so its sign may change.
    Doubles reversed(values.rbegin(), values.rend());
    EXPECT_EQ(bits(box::compute_box(reversed).mean), bits(got.mean));
}

constexpr double UNIT = 1.0 / 9007199254740992.0;

// Each case aims at one difficulty. In "zeros_below_the_fence" the first 30 values are zeros of
// either sign under a group of 100 to 102, so they come out as outliers and their signs must
// follow input order. In "huge_of_one_sign" the sum overflows and both means are infinite.
INSTANTIATE_TEST_SUITE_P(
    Cases, LargeGroups,
    ::testing::Values(
        LargeCase{"bell", 120'000,
                  [](std::uint64_t r, std::size_t) {
                      const double u = static_cast<double>(r) * UNIT - 0.5;
                      return 10.0 + u * u * u * 40.0;
                  },
                  false},
        LargeCase{"ties_and_outliers", 5'000,
                  [](std::uint64_t r, std::size_t i) {
                      return i % 97 == 0 ? static_cast<double>(r % 2 ? 500 : -500) : static_cast<double>(r % 10);
                  },
                  true},
        LargeCase{"non_finite_and_signed_zeros", 20'000,
                  [](std::uint64_t r, std::size_t) {
                      // Ten entries to match r % 10; a longer table needs a larger modulus. Sums
                      // of the finite ones are multiples of 0.5 far below 2^53, so they are exact.
                      const double pick[] = {NOT_A_NUMBER, INFINITE, -INFINITE, 0.0, -0.0, -0.0, 0.0, -3.0, 2.5, 1e6};
                      return pick[r % 10];
                  },
                  true},
        LargeCase{"zeros_in_the_middle", 9'001,
                  [](std::uint64_t r, std::size_t i) {
                      // Sorted, this is 3000 times -1, 3001 zeros, then 3000 times 1. The median
                      // position is 4500, so its sign is that of the 1501st zero of the input.
                      return i % 3 == 0 ? (r % 2 ? -0.0 : 0.0) : (i % 3 == 1 ? -1.0 : 1.0);
                  },
                  true},
        LargeCase{"negative_zeros_alone", 4'096, [](std::uint64_t r, std::size_t) { return r % 3 ? -0.0 : NOT_A_NUMBER; },
                  true},
        LargeCase{"zeros_below_the_fence", 6'000,
                  [](std::uint64_t r, std::size_t i) { return i < 30 ? (r % 2 ? -0.0 : 0.0) : 100.0 + static_cast<double>(r % 3); },
                  true},
        LargeCase{"huge_of_one_sign", 4'500,
                  [](std::uint64_t r, std::size_t) { return std::numeric_limits<double>::max() * (r % 2 ? 1.0 : 0.5); },
                  true},
        LargeCase{"subnormal", 8'000,
                  [](std::uint64_t r, std::size_t) { return std::numeric_limits<double>::denorm_min() * static_cast<double>(r % 1000); },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The exact sum keeps a mean the sorted sum loses: values of both signs near
// the largest double add up to infinity in order, but their mean is finite.
TEST(LargeGroups, MeanOfHugeValuesOfBothSignsStaysFinite) {
    const double big = std::numeric_limits<double>::max();
    Doubles values;
    // 2500 copies of each sign cancel exactly and leave the 4.0 added below, over 5001 values.
    // Summed in sorted order, the second -big would already reach minus infinity, and no later
    // value brings that back.
    for (int i = 0; i < 5'000; ++i) values.push_back(i % 2 ? big : -big);
    values.push_back(4.0);
    EXPECT_EQ(box::compute_box(values).mean, 4.0 / 5'001.0);
}

}  // namespace
