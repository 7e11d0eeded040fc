/*
 * Checks the mixing of a colour toward a target, channel by channel, with rounding to the nearest
 * value. For 0x63 toward white by 0.55 that is 99 + 156 * 0.55 = 184.8, so 185 or 0xb9.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "services/plot/statistical/common/tint.h"

namespace {

using tarn::common::tint;
using tarn::common::WHITE;

struct TintCase {
    std::uint32_t rgb;
    std::uint32_t target;
    double f;
    std::uint32_t out;
};

class Tint : public ::testing::TestWithParam<TintCase> {};

// Channels are clamped, not the fraction: -2 takes 0x80 to 128 - 254, which becomes 0, where a
// clamped fraction would leave 0x80. Bits above the lowest 24 are dropped from the result.
TEST_P(Tint, MovesEachChannelTowardTheTarget) {
    EXPECT_EQ(tint(GetParam().rgb, GetParam().target, GetParam().f), GetParam().out);
}

// The shades of the deluxe and prism gradients; the ends of the fraction
// range; fractions outside it stay colours.
INSTANTIATE_TEST_SUITE_P(
    Table, Tint,
    ::testing::Values(TintCase{0x636efa, WHITE, 0.55, 0xb9befd}, TintCase{0x636efa, 0xb9befd, 0.6, 0x979efc},
                      TintCase{0xf43f5e, WHITE, 0.35, 0xf88296}, TintCase{0xf43f5e, WHITE, 0.7, 0xfcc5cf},
                      TintCase{0x636efa, WHITE, 0.35, 0x9aa1fc}, TintCase{0x636efa, WHITE, 0.7, 0xd0d4fe},
                      TintCase{0x123456, WHITE, 0.0, 0x123456}, TintCase{0x123456, WHITE, 1.0, 0xffffff},
                      TintCase{0x808080, WHITE, 2.0, 0xffffff}, TintCase{0x808080, WHITE, -2.0, 0x000000},
                      TintCase{0xff123456, 0xff000000, 0.5, 0x091a2b}));

}  // namespace
