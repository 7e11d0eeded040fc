/*
 * Tests for thinning long series to a limited number of points. `lttb_indices` picks the positions
 * to keep, and `Decimator` turns them into one plan that is applied alike to several series and to
 * their labels. The fixed cases give exact positions; the plan tests then use `lttb_indices`
 * itself as the reference. A plan's `kept` is read only where the plan is active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "services/plot/decimate/decimator.h"
#include "services/plot/decimate/lttb.h"

namespace decimate = tarn::decimate;
using Positions = std::vector<std::size_t>;

namespace {

Positions all_of(std::size_t n) {
    Positions p(n);
    std::iota(p.begin(), p.end(), std::size_t{0});
    return p;
}

struct LttbCase {
    std::vector<double> y;
    std::size_t target;
    Positions kept;
};

class Lttb : public ::testing::TestWithParam<LttbCase> {};
// The first and last positions stay, and each bucket between them gives the point with the largest
// triangle against the point kept before and the mean of the next bucket. In the first case, from
// (0, 0) with the next mean at (4, 1.67), position 1 gives a doubled area of 2.33 and position 2
// gives 3.33, so 2 is kept.
TEST_P(Lttb, KeptPositions) { EXPECT_EQ(decimate::lttb_indices(GetParam().y, GetParam().target), GetParam().kept); }
INSTANTIATE_TEST_SUITE_P(Table, Lttb,
                         ::testing::Values(
                             // Buckets {1, 2}, {3, 4, 5}, {6, 7, 8}: the peaks survive.
                             LttbCase{{0, 1, 0, 5, 0, 0, 2, 0, 0, 1}, 5, {0, 2, 3, 7, 9}},
                             // Equal areas: each bucket keeps its first position.
                             LttbCase{std::vector<double>(10, 4.0), 5, {0, 1, 3, 6, 9}},
                             LttbCase{{0, 3, 1, 2}, 3, {0, 1, 3}},
                             // Nothing removed: targets 0 to 2 and targets of at least n.
                             LttbCase{{0, 3, 1, 2}, 0, {0, 1, 2, 3}}, LttbCase{{0, 3, 1, 2}, 1, {0, 1, 2, 3}},
                             LttbCase{{0, 3, 1, 2}, 2, {0, 1, 2, 3}}, LttbCase{{0, 3, 1, 2}, 4, {0, 1, 2, 3}},
                             LttbCase{{0, 3, 1, 2}, 40, {0, 1, 2, 3}}, LttbCase{{1, 2}, 1, {0, 1}}, LttbCase{{}, 3, {}},
                             // NaN areas never win: the bucket keeps its first position.
                             LttbCase{{0, NAN, NAN, 1}, 3, {0, 1, 3}}));

TEST(Lttb, LongSeriesKeepsExactlyTheTarget) {
    std::vector<double> y(10'000);
    for (std::size_t i = 0; i < y.size(); ++i) y[i] = std::sin(static_cast<double>(i) / 50.0);
    const Positions kept = decimate::lttb_indices(y, 300);
    ASSERT_EQ(kept.size(), 300u);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), 9'999u);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    // Sorted with no equal neighbours means strictly rising, so no position is kept twice.
    EXPECT_EQ(std::adjacent_find(kept.begin(), kept.end()), kept.end());
}

// A zigzag rather than a line: 0, 7, 1, 8, 2, 9 and so on, below 13. A sign of -1 mirrors it.
std::vector<double> ramp(std::size_t n, double sign = 1.0) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = sign * std::fmod(static_cast<double>(i * 7), 13.0);
    return v;
}

TEST(Decimator, InactiveWithoutALimitBelowTheLength) {
    const std::vector<decimate::Series> series{{"a", ramp(10)}};
    // No limit, zero, the length itself and more than the length: none of them asks for fewer
    // points.
    for (auto limit : {std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{0},
                       std::optional<std::uint64_t>{10}, std::optional<std::uint64_t>{11}}) {
        const auto plan = decimate::Decimator::for_series(limit, series);
        EXPECT_FALSE(plan.active());
        EXPECT_EQ(plan.n, 10u);
    }
}

TEST(Decimator, LimitOfTwoIsActiveAndKeepsEverything) {
    const auto plan = decimate::Decimator::for_series(2, {{"a", ramp(10)}});
    ASSERT_TRUE(plan.active());
    // A target of 2 removes nothing in `lttb_indices`, so the plan is active yet holds all ten
    // positions.
    EXPECT_EQ(*plan.kept, all_of(10));
}

TEST(Decimator, SeriesOfDifferentLengthsShareOnePlan) {
    const std::vector<decimate::Series> series{{"long", ramp(100)}, {"short", ramp(60)}};
    const auto plan = decimate::Decimator::for_series(10, series);
    ASSERT_TRUE(plan.active());
    EXPECT_EQ(plan.n, 100u);

    // The positions come from one curve, the sum of the absolute values at each position. The ramp
    // is never negative, so it serves as its own absolute value, and the short series adds to the
    // first 60 positions only.
    std::vector<double> envelope = ramp(100);
    for (std::size_t i = 0; i < 60; ++i) envelope[i] += std::fabs(series[1].values[i]);
    EXPECT_EQ(*plan.kept, decimate::lttb_indices(envelope, 10));

    const auto cut = plan.apply_each(series);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].name, "long");
    EXPECT_EQ(cut[0].values.size(), 10u);
    EXPECT_EQ(cut[0].values[3], series[0].values[(*plan.kept)[3]]);
    EXPECT_EQ(cut[1].name, "short");
    // Kept positions refer to 100 points; a series of 60 doesn't cover them and passes through
    // unchanged.
    EXPECT_EQ(cut[1].values, series[1].values);
}

TEST(Decimator, NegationGivesTheSamePositions) {
    const auto up = decimate::Decimator::for_series(12, {{"a", ramp(80)}});
    const auto down = decimate::Decimator::for_series(12, {{"a", ramp(80, -1.0)}});
    // Absolute values are summed, so mirrored data leads to the same curve and the same choice.
    EXPECT_EQ(*up.kept, *down.kept);
}

std::vector<std::string> labels(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back("L" + std::to_string(i));
    return out;
}

TEST(Decimator, LabelListsShorterThanTheSeriesStayWhole) {
    const auto plan = decimate::Decimator::for_series(10, {{"a", ramp(100)}});
    EXPECT_EQ(plan.apply(labels(99)), labels(99));

    // A list longer than the series is cut: the kept positions are all below 100, so labels from
    // L100 on fall away.
    const auto cut = plan.apply(labels(120));
    ASSERT_EQ(cut.size(), 10u);
    for (std::size_t k = 0; k < cut.size(); ++k) EXPECT_EQ(cut[k], "L" + std::to_string((*plan.kept)[k]));
}

TEST(Decimator, InactivePlanChangesNothing) {
    const auto plan = decimate::Decimator::for_series({}, {{"a", ramp(5)}});
    EXPECT_EQ(plan.apply(labels(5)), labels(5));
    const std::vector<decimate::Series> series{{"a", ramp(5)}};
    EXPECT_EQ(plan.apply_each(series)[0].values, series[0].values);
}

TEST(Decimator, NoSeries) {
    const auto plan = decimate::Decimator::for_series(3, {});
    EXPECT_FALSE(plan.active());
    EXPECT_EQ(plan.n, 0u);
}

TEST(Decimator, FromPositionsOfOneSeries) {
    const std::vector<double> y{0, 1, 0, 5, 0, 0, 2, 0, 0, 1};
    // The second argument is the length the positions refer to; the ten labels match it, so they
    // are cut.
    const auto plan = decimate::Decimator::from_kept(decimate::lttb_indices(y, 5), y.size());
    EXPECT_EQ(plan.apply(labels(10)), (std::vector<std::string>{"L0", "L2", "L3", "L7", "L9"}));
}

}  // namespace
