#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/minmax.h"
#include "core/worker_pool.h"

namespace simd_ops = tarn::simd_ops;

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

struct ExtentCase {
    std::vector<double> values;
    double min;
    double max;
};

class MinMaxSmall : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(MinMaxSmall, Extent) {
    const auto r = simd_ops::find_minmax(GetParam().values);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.min), std::bit_cast<std::uint64_t>(GetParam().min)) << r.min;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.max), std::bit_cast<std::uint64_t>(GetParam().max)) << r.max;
}

INSTANTIATE_TEST_SUITE_P(Table, MinMaxSmall,
                         ::testing::Values(ExtentCase{{}, INFINITE, -INFINITE},
                                           ExtentCase{{NOT_A_NUMBER, NOT_A_NUMBER}, INFINITE, -INFINITE},
                                           ExtentCase{{NOT_A_NUMBER, 3, -1}, -1, 3},
                                           ExtentCase{{1, INFINITE}, 1, INFINITE},
                                           ExtentCase{{-INFINITE, 0}, -INFINITE, 0}, ExtentCase{{-0.0, 7}, -0.0, 7}));

// The finite extent skips the infinities too; a column without a finite value
// answers (+inf, -inf), serially and across parallel chunks alike.
TEST(MinMaxFinite, SkipsInfinitiesSeriallyAndInParallel) {
    const std::vector<double> small{INFINITE, 2, NOT_A_NUMBER, -INFINITE, -3};
    EXPECT_EQ(simd_ops::find_finite_minmax(small).min, -3);
    EXPECT_EQ(simd_ops::find_finite_minmax(small).max, 2);
    std::vector<double> long_column(200'000, INFINITE);
    EXPECT_EQ(simd_ops::find_finite_minmax_on(long_column, 4).min, INFINITE);
    EXPECT_EQ(simd_ops::find_finite_minmax_on(long_column, 4).max, -INFINITE);
    long_column[150'001] = 7;
    long_column[3] = -INFINITE;
    long_column[99'999] = -1;
    for (std::size_t workers : {1, 4, 8}) {
        EXPECT_EQ(simd_ops::find_finite_minmax_on(long_column, workers).min, -1) << workers;
        EXPECT_EQ(simd_ops::find_finite_minmax_on(long_column, workers).max, 7) << workers;
    }
}

struct ChunkCase {
    std::size_t n;
    std::size_t workers;
    std::size_t chunk;
};

class MinMaxChunk : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(MinMaxChunk, Length) {
    EXPECT_EQ(simd_ops::minmax_chunk_len(GetParam().n, GetParam().workers), GetParam().chunk);
}

INSTANTIATE_TEST_SUITE_P(Table, MinMaxChunk,
                         ::testing::Values(ChunkCase{200'000, 8, 25'000}, ChunkCase{60'000, 8, 12'500},
                                           ChunkCase{50'000, 1, 50'000}, ChunkCase{50'000, 0, 50'000}));

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct LongCase {
    std::size_t n;
    std::size_t workers;
    // Values planted over a column of small numbers (sin(i) * 100).
    std::vector<std::pair<std::size_t, double>> planted;
    double min;
    double max;
};

class MinMaxLong : public ::testing::TestWithParam<LongCase> {};

// Both sides of the parallel limit and several pool sizes, with extremes, NaNs
// and signed zeros on chunk edges: the answer is the serial scan's, bit for bit.
TEST_P(MinMaxLong, ParallelEqualsSerial) {
    const LongCase& c = GetParam();
    std::vector<double> v(c.n);
    for (std::size_t i = 0; i < c.n; ++i) v[i] = std::sin(static_cast<double>(i)) * 100.0;
    for (std::size_t i = 12'500; i < c.n && i < 25'000; ++i) v[i] = NOT_A_NUMBER;  // a whole chunk of NaN
    for (const auto& [at, value] : c.planted) v[at] = value;

    const auto runs = tarn::core::worker_pool::parallel_runs();
    const auto par = simd_ops::find_minmax_on(v, c.workers);
    const auto ser = simd_ops::scan_minmax(v);
    EXPECT_TRUE(same_bits(par.min, c.min)) << par.min;
    EXPECT_TRUE(same_bits(par.max, c.max)) << par.max;
    EXPECT_TRUE(same_bits(par.min, ser.min) && same_bits(par.max, ser.max));
    // Below the limit, or with one chunk, the pool is not touched.
    const bool pooled = c.n >= 50'000 && simd_ops::minmax_chunk_len(c.n, c.workers) < c.n;
    EXPECT_EQ(tarn::core::worker_pool::parallel_runs(), runs + (pooled ? 1 : 0));
}

constexpr double BIG = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Table, MinMaxLong,
    ::testing::Values(LongCase{49'999, 8, {{0, NOT_A_NUMBER}, {12'499, -1e9}, {49'998, 1e9}}, -1e9, 1e9},
                      LongCase{50'000, 8, {{0, NOT_A_NUMBER}, {12'499, -1e9}, {49'999, 1e9}}, -1e9, 1e9},
                      LongCase{50'000, 1, {{0, NOT_A_NUMBER}, {12'499, -1e9}, {49'999, 1e9}}, -1e9, 1e9},
                      LongCase{60'000, 8, {{50'000, -1e9}, {59'999, 1e9}}, -1e9, 1e9},
                      LongCase{200'001, 3, {{66'667, -BIG}, {133'334, BIG}}, -BIG, BIG},
                      LongCase{200'001, 64, {{100'000, INFINITE}, {199'999, -INFINITE}}, -INFINITE, INFINITE},
                      LongCase{3'000'000, 8, {{2'999'999, -BIG}, {375'000, 1e300}}, -BIG, 1e300}));

// With every value a zero, the first zero of the column decides the sign of
// both extremes (a later zero of the other sign never compares smaller or
// larger), also when it sits in a later chunk.
TEST(MinMaxParallel, SignedZerosAcrossChunks) {
    for (double first : {0.0, -0.0}) {
        std::vector<double> v(60'000, -first);
        v[0] = first;
        for (std::size_t workers : {1u, 2u, 8u}) {
            const auto r = simd_ops::find_minmax_on(v, workers);
            EXPECT_TRUE(same_bits(r.min, first) && same_bits(r.max, first)) << workers;
        }
    }
    std::vector<double> v(60'000, NOT_A_NUMBER);
    v[40'000] = -0.0;  // the only number, inside the fourth chunk of eight workers
    v[50'000] = 0.0;
    const auto r = simd_ops::find_minmax_on(v, 8);
    EXPECT_TRUE(same_bits(r.min, -0.0) && same_bits(r.max, -0.0));
}

TEST(MinMaxParallel, AllNaNLongColumn) {
    const std::vector<double> v(120'000, NOT_A_NUMBER);
    for (std::size_t workers : {1u, 8u}) {
        const auto r = simd_ops::find_minmax_on(v, workers);
        EXPECT_EQ(r.min, INFINITE);
        EXPECT_EQ(r.max, -INFINITE);
    }
    EXPECT_EQ(simd_ops::find_minmax(v).min, INFINITE);
}

}  // namespace
