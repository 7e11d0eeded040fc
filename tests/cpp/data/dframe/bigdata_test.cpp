#include "services/data/dframe/scale/bigdata.h"

#include <gtest/gtest.h>

namespace tarn::dframe::bigdata {
namespace {

TEST(Reservoir, DrawsDistinctSortedPositions) {
    EXPECT_EQ(reservoir_indices(5, 5, 1), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(reservoir_indices(5, 9, 1), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(reservoir_indices(100, 0, 1).empty());
    // One draw for position 1 with seed 0: j = splitmix(0 + golden) % 2.
    std::uint64_t z = 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    EXPECT_EQ(reservoir_indices(2, 1, 0), (std::vector<std::uint64_t>{z % 2 == 0 ? 1u : 0u}));
    const auto a = reservoir_indices(100'000, 500, 42);
    EXPECT_EQ(a, reservoir_indices(100'000, 500, 42));
    ASSERT_EQ(a.size(), 500u);
    for (std::size_t i = 1; i < a.size(); ++i) ASSERT_LT(a[i - 1], a[i]);
}

}  // namespace
}  // namespace tarn::dframe::bigdata
