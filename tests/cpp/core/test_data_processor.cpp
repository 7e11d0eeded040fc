/*
 * Checks how a bucket of values is reduced to one number and how long columns are thinned by
 * cutting them into equal buckets. The table covers `agg_bucket` alone, with NaN, infinities,
 * empty input and unknown names. The remaining tests run it through `bucket_downsample` and its
 * variant for several series, where the length of the input and the point budget set the bucket
 * size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/data_processor.h"

namespace data_processor = tarn::data_processor;

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

struct AggCase {
    std::vector<double> values;
    std::string agg;
    double expected;  // NaN: the answer is NaN
};

class AggBucket : public ::testing::TestWithParam<AggCase> {};

TEST_P(AggBucket, Value) {
    const AggCase& c = GetParam();
    const double r = data_processor::agg_bucket(c.values, c.agg);
    // NaN is not equal to itself, so it needs its own check before the comparison.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(r)) << r;
    } else {
        EXPECT_EQ(r, c.expected);
        // `EXPECT_EQ` takes 0.0 and -0.0 as equal; only the sign bit shows that an empty sum gives
        // -0.0.
        EXPECT_EQ(std::signbit(r), std::signbit(c.expected));
    }
}

// The median of an even count is the upper middle value: 1, 2, 3, 4 gives 3. `min` and `max` pass
// over NaN unless there is nothing else, while `sum` and `mean` carry it through. Names match
// exactly and unknown ones fall back to the mean, so "Sum" of 1, 2, 6 gives 3, not 9.
INSTANTIATE_TEST_SUITE_P(
    Table, AggBucket,
    ::testing::Values(
        AggCase{{4, 1, 3, 2}, "median", 3}, AggCase{{5}, "median", 5}, AggCase{{NOT_A_NUMBER, 2, 1}, "min", 1},
        AggCase{{NOT_A_NUMBER, 2, 1}, "max", 2}, AggCase{{NOT_A_NUMBER, 2, 1}, "sum", NOT_A_NUMBER},
        AggCase{{NOT_A_NUMBER, 2, 1}, "mean", NOT_A_NUMBER}, AggCase{{NOT_A_NUMBER, 2, 1}, "first", NOT_A_NUMBER},
        AggCase{{3, 2, 1}, "last", 1}, AggCase{{NOT_A_NUMBER, 9, 1}, "median", 9},
        AggCase{{NOT_A_NUMBER, NOT_A_NUMBER}, "min", NOT_A_NUMBER}, AggCase{{NOT_A_NUMBER, NOT_A_NUMBER}, "max", NOT_A_NUMBER},
        AggCase{{INFINITE, NOT_A_NUMBER}, "min", INFINITE}, AggCase{{NOT_A_NUMBER, -INFINITE}, "max", -INFINITE}, AggCase{{1, 2, 6}, "Median", 3},
        AggCase{{1, 2, 6}, "Sum", 3}, AggCase{{1, 2, 6}, "avg", 3}, AggCase{{1, 2, 6}, "", 3}, AggCase{{}, "sum", -0.0},
        AggCase{{}, "min", NOT_A_NUMBER}, AggCase{{}, "max", NOT_A_NUMBER}, AggCase{{}, "first", NOT_A_NUMBER},
        AggCase{{}, "last", NOT_A_NUMBER}, AggCase{{}, "median", NOT_A_NUMBER}, AggCase{{}, "mean", NOT_A_NUMBER}));

std::vector<double> range(double from, std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = from + static_cast<double>(i);
    return v;
}

TEST(BucketDownsample, WorkedExample) {
    const auto xs = range(0, 10);
    const auto ys = range(1, 10);
    // Ten points on a budget of 3 make buckets of ⌈10 / 3⌉ = 4, 4 and 2 points. Each x is the
    // upper middle of its bucket (2, 6, 9), and the sums are 1+2+3+4 = 10, 26 and 9+10 = 19.
    const auto r = data_processor::bucket_downsample(xs, ys, 3, "sum");
    EXPECT_EQ(r.xs, (std::vector<double>{2, 6, 9}));
    EXPECT_EQ(r.ys, (std::vector<double>{10, 26, 19}));
    // A budget that already covers the points, or one of 0, returns the columns unchanged.
    for (std::size_t budget : {10u, 0u}) {
        const auto same = data_processor::bucket_downsample(xs, ys, budget, "sum");
        EXPECT_EQ(same.xs, xs);
        EXPECT_EQ(same.ys, ys);
    }
    // Columns of unequal length are cut to the shorter one, even when nothing is thinned.
    const auto shorter = data_processor::bucket_downsample(xs, range(1, 4), 0, "sum");
    EXPECT_EQ(shorter.xs, range(0, 4));
}

// Long columns go through the pool; every bucket lands in its own slot.
TEST(BucketDownsample, LongColumnInOrder) {
    const auto xs = range(0, 1'000'003);
    const auto r = data_processor::bucket_downsample(xs, xs, 1000, "first");
    ASSERT_EQ(r.xs.size(), 1000u);  // B = 1001, ⌈1,000,003 / 1001⌉ buckets
    for (std::size_t b = 0; b < r.xs.size(); ++b) ASSERT_EQ(r.ys[b], static_cast<double>(b * 1001));
    // The first 999 full buckets take 999,999 points, which leaves 4 for the last. Its middle is 2
    // past its start.
    EXPECT_EQ(r.xs.back(), 999'999.0 + 2);
}

TEST(BucketDownsampleMulti, SeriesKeepTheirOwnLength) {
    const auto xs = range(0, 10);
    const auto six = range(1, 6);
    const auto twelve = range(1, 12);
    const std::vector<double> none;
    const std::vector<std::span<const double>> series{six, twelve, none};
    // The bucket size of 4 is shared, not worked out per series. Six values give 10 and 5+6 = 11;
    // twelve run past the ten xs and still fill a third bucket, 9+10+11+12 = 42.
    const auto r = data_processor::bucket_downsample_multi(xs, series, 3, "sum");
    EXPECT_EQ(r.xs, (std::vector<double>{2, 6, 9}));
    ASSERT_EQ(r.series.size(), 3u);
    EXPECT_EQ(r.series[0], (std::vector<double>{10, 11}));
    EXPECT_EQ(r.series[1], (std::vector<double>{10, 26, 42}));
    EXPECT_TRUE(r.series[2].empty());
    const auto same = data_processor::bucket_downsample_multi(xs, series, 0, "sum");
    EXPECT_EQ(same.series[1], twelve);
}

}  // namespace
