/*
 * Checks the sampling, distinct-count and histogram functions for large columns against answers
 * found another way: a plain serial reservoir pass, or cells laid out so that the right count is
 * known beforehand. Several lengths lie around PARALLEL_FROM, because a split column must answer
 * exactly what a serial scan would. The inputs are fixed, so a failure repeats.
 */
#include "services/data/dframe/scale/bigdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tarn::dframe::bigdata {
namespace {

TEST(Reservoir, DrawsDistinctSortedPositions) {
    // Asking for as many positions as there are, or for more, yields all of them.
    EXPECT_EQ(reservoir_indices(5, 5, 1), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(reservoir_indices(5, 9, 1), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(reservoir_indices(100, 0, 1).empty());
    // One draw for position 1 with seed 0: j = splitmix(0 + golden) % 2.
    std::uint64_t z = 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Position 0 fills the only slot. Position 1 takes it over when the draw names slot 0, that is
    // when z is even, and is dropped otherwise.
    EXPECT_EQ(reservoir_indices(2, 1, 0), (std::vector<std::uint64_t>{z % 2 == 0 ? 1u : 0u}));
    const auto a = reservoir_indices(100'000, 500, 42);
    EXPECT_EQ(a, reservoir_indices(100'000, 500, 42));
    ASSERT_EQ(a.size(), 500u);
    for (std::size_t i = 1; i < a.size(); ++i) ASSERT_LT(a[i - 1], a[i]);
}

// One pass over the draws in order, as reservoir sampling states it.
std::vector<std::uint64_t> reservoir_in_one_pass(std::uint64_t n, std::uint64_t k, std::uint64_t seed) {
    // Needs k <= n, since the first k positions are taken without a look at n.
    std::vector<std::uint64_t> res(k);
    for (std::uint64_t i = 0; i < k; ++i) res[i] = i;
    std::uint64_t state = seed;
    for (std::uint64_t i = k; i < n; ++i) {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // The remainder names a slot from 0 to i, and position i is kept only if that slot lies
        // below k. With k = 10, position 10 draws from 0 to 10 and is dropped on 10 alone.
        if (z % (i + 1) < k) res[z % (i + 1)] = i;
    }
    std::sort(res.begin(), res.end());
    return res;
}

TEST(Reservoir, LongStreamsDrawWhatOnePassDraws) {
    // Draw counts either side of the parallel threshold, samples small and large.
    const struct {
        // A case makes n - k draws: PARALLEL_FROM - 1 and PARALLEL_FROM in the first two, a single
        // one for 999,999 out of 1,000,000.
        std::uint64_t n, k, seed;
    } cases[] = {{PARALLEL_FROM + 9, 10, 5}, {PARALLEL_FROM + 10, 10, 5}, {400'000, 1, 7},
                 {400'000, 3'000, 42},       {1'000'000, 200'000, 1},     {1'000'000, 999'999, 3},
                 {3'000'000, 1'000, 9},      {5'000'000, 2'000'000, 11}};
    for (const auto& c : cases) EXPECT_EQ(reservoir_indices(c.n, c.k, c.seed), reservoir_in_one_pass(c.n, c.k, c.seed));
}

TEST(NuniqueAll, LongColumnsCountEveryDistinctCell) {
    // 1,000 numbers with -0.0 (distinct from 0.0) and NaN; 777 texts with "".
    for (const std::size_t n : {std::size_t{2'000}, PARALLEL_FROM - 1, PARALLEL_FROM, std::size_t{300'000}}) {
        std::vector<double> nums(n);
        std::vector<std::string> texts(n);
        for (std::size_t i = 0; i < n; ++i) {
            nums[i] = static_cast<double>(i % 1'000);
            texts[i] = "t" + std::to_string(i % 777);
        }
        // The values overwritten here still occur in earlier rows, so the counts are 1,000 + 2
        // numbers and 777 + 1 texts.
        nums[n - 2] = -0.0;
        nums[n - 1] = std::numeric_limits<double>::quiet_NaN();
        texts[n - 1] = "";
        const TarnDFrame f = TarnDFrame::from_columns({{"x", Series::f64(nums)}, {"s", str_series(texts)}});
        EXPECT_EQ(nunique_all(f), (std::vector<std::pair<std::string, std::uint64_t>>{{"x", 1'002}, {"s", 778}})) << n;
    }
}

TEST(Histogram, LongColumnsCountEveryNumber) {
    // Values 0..99 repeated: with 100 bins each bin holds one value's copies;
    // NaN is skipped.
    for (const std::size_t n : {std::size_t{10'000}, std::size_t{400'000}}) {
        std::vector<double> values(n + 3, std::numeric_limits<double>::quiet_NaN());
        for (std::size_t i = 0; i < n; ++i) values[i + 3] = static_cast<double>(i % 100);
        const TarnDFrame h = histogram(values, 100);
        ASSERT_EQ(h.n_rows(), 100u);
        // 100 bins of n / 100 add up to n, so the greatest value, 99, has to land in a bin as
        // well.
        for (double count : h.get("count").f64s()) ASSERT_EQ(count, static_cast<double>(n / 100)) << n;
    }
}

}  // namespace
}  // namespace tarn::dframe::bigdata
