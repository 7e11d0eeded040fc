#include <gtest/gtest.h>

#include <cstdint>

#include "kit/splitmix.h"

namespace {

struct MixCase {
    std::uint64_t in;
    std::uint64_t out;
};

// 0 stays 0; the usual SplitMix64 stream (a state advanced by
// 0x9e3779b97f4a7c15 from 0, each state mixed) begins 0xe220a8397b1dcdaf,
// 0x6e789e6aa1b965f4, 0x06c45d188009454f.
TEST(SplitMix64, Mix) {
    for (const MixCase& c : {MixCase{0, 0}, MixCase{0x9e3779b97f4a7c15ULL, 0xe220a8397b1dcdafULL},
                             MixCase{0x3c6ef372fe94f82aULL, 0x6e789e6aa1b965f4ULL},
                             MixCase{0xdaa66d2c7ddf743fULL, 0x06c45d188009454fULL}}) {
        EXPECT_EQ(tarn::kit::splitmix64_mix(c.in), c.out) << std::hex << c.in;
    }
    static_assert(tarn::kit::splitmix64_mix(0) == 0);
}

}  // namespace
