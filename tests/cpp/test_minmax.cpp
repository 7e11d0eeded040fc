/*
 * Checks the smallest and largest value that find_minmax reports for a column, first on short
 * tables and then on long columns, where the serial scan_minmax serves as the reference. The chunk
 * length used to divide a long column is tested on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "bindings/utils/minmax.h"

namespace simd_ops = tarn::simd_ops;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ExtentCase {
  std::vector<double> values;
  double min;
  double max;
};

class MinMaxSmall : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(MinMaxSmall, Extent) {
  const auto r = simd_ops::find_minmax(GetParam().values);
  EXPECT_EQ(r.min, GetParam().min);
  EXPECT_EQ(r.max, GetParam().max);
}

// NaNs are skipped while infinities count as values. With nothing left to count, the extent stays
// inverted: min is +inf and max is -inf.
INSTANTIATE_TEST_SUITE_P(Table, MinMaxSmall,
                         ::testing::Values(ExtentCase{{}, kInf, -kInf},
                                           ExtentCase{{kNaN, kNaN}, kInf, -kInf},
                                           ExtentCase{{kNaN, 3, -1}, -1, 3},
                                           ExtentCase{{1, kInf}, 1, kInf},
                                           ExtentCase{{-kInf, 0}, -kInf, 0},
                                           ExtentCase{{-0.0, 7}, -0.0, 7}));

struct ChunkCase {
  std::size_t n;
  std::size_t workers;
  std::size_t chunk;
};

class MinMaxChunk : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(MinMaxChunk, Length) {
  EXPECT_EQ(simd_ops::minmax_chunk_len(GetParam().n, GetParam().workers), GetParam().chunk);
}

// 200'000 over 8 workers gives 25'000 each. 60'000 over 8 would be 7'500, which is raised to
// 12'500. One worker or none gets the whole column.
INSTANTIATE_TEST_SUITE_P(Table, MinMaxChunk,
                         ::testing::Values(ChunkCase{200'000, 8, 25'000},
                                           ChunkCase{60'000, 8, 12'500},
                                           ChunkCase{50'000, 1, 50'000},
                                           ChunkCase{50'000, 0, 50'000}));

// Long columns take the parallel path; its answer must equal the serial scan,
// wherever the extremes and NaNs fall relative to chunk edges.
TEST(MinMaxParallel, MatchesSerialScan) {
  for (std::size_t n : {49'999u, 50'000u, 60'000u, 200'001u}) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = std::sin(static_cast<double>(i)) * 100.0;
    v[0] = kNaN;
    // With chunks of 12'500 this is the last slot of the first chunk, and the NaNs set below fill
    // the second one completely.
    v[12'499] = -1e9;
    v[n - 1] = 1e9;
    for (std::size_t i = 12'500; i < n && i < 25'000; ++i) v[i] = kNaN;
    const auto par = simd_ops::find_minmax(v);
    const auto ser = simd_ops::scan_minmax(v);
    EXPECT_EQ(par.min, ser.min) << n;
    EXPECT_EQ(par.max, ser.max) << n;
    // Fixed answers as well, so that an error common to both scans still shows; the sine values
    // stay within 100 of zero.
    EXPECT_EQ(par.min, -1e9);
    EXPECT_EQ(par.max, 1e9);
  }
}

TEST(MinMaxParallel, AllNaNLongColumn) {
  const std::vector<double> v(120'000, kNaN);
  const auto r = simd_ops::find_minmax(v);
  EXPECT_EQ(r.min, kInf);
  EXPECT_EQ(r.max, -kInf);
}

}  // namespace
