// Side-by-side placement of swarm points.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "services/plot/statistical/boxplot/beeswarm.h"

namespace {

constexpr double STEP = 1.05 * 3.2;  // the double just above 3.36
constexpr double WIDE = 1000.0;

struct SwarmCase {
    const char* name;
    std::vector<std::int32_t> rows;
    double limit;
    std::vector<double> offsets;
};

class Beeswarm : public ::testing::TestWithParam<SwarmCase> {};

TEST_P(Beeswarm, Offsets) {
    const SwarmCase& c = GetParam();
    const std::vector<double> got = tarn::boxplot::beeswarm_offsets(c.rows, 3.2, c.limit);
    ASSERT_EQ(got.size(), c.offsets.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.offsets[i]) << c.name << " #" << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Beeswarm,
    ::testing::Values(SwarmCase{"none", {}, WIDE, {}}, SwarmCase{"one", {100}, WIDE, {0}},
                      // +s and -s are 3.36 from the first point: too close.
                      SwarmCase{"two on a row", {100, 100}, WIDE, {0, 2 * STEP}},
                      SwarmCase{"three on a row", {100, 100, 100}, WIDE, {0, 2 * STEP, -2 * STEP}},
                      SwarmCase{"rows 3 apart", {100, 103}, WIDE, {0, 2 * STEP}},
                      SwarmCase{"rows 7 apart never move", {100, 107, 114, 121}, WIDE, {0, 0, 0, 0}},
                      // The free +2s is clamped to 5; the third point finds no room and
                      // lands on the limit too.
                      SwarmCase{"limited", {100, 100, 100}, 5.0, {0, 5, 5}},
                      // Placed from the top down, listed in input order.
                      SwarmCase{"descending rows", {103, 100}, WIDE, {2 * STEP, 0}},
                      // A negative limit leaves no room: nothing moves.
                      SwarmCase{"negative limit", {100, 100, 100}, -4.0, {0, 0, 0}},
                      SwarmCase{"NaN limit", {100, 100}, std::numeric_limits<double>::quiet_NaN(), {0, 0}}),
    [](const testing::TestParamInfo<SwarmCase>& info) { return std::to_string(info.index); });

}  // namespace
