/*
 * Checks the lookup that turns a colour scale's name and a position into one packed 0xRRGGBB
 * number. Each row of a single table goes through the same comparison, so a new scale or edge case
 * needs only another row. Names match whatever their case or a trailing space, and an unknown or
 * empty name falls back to viridis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/plot/statistical/common/colorscale.h"

namespace common = tarn::common;

namespace {

struct ScaleCase {
    const char* name;
    double t;
    std::uint32_t rgb;
};

class ColorScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ColorScale, ColourAtPosition) {
    const ScaleCase c = GetParam();
    EXPECT_EQ(common::colorscale_color(c.name, c.t), c.rgb) << c.name << " at " << c.t;
}

// Positions are held to 0..1, so 7 and infinity give the last colour and -1 the first; NaN also
// reads as the start. The _r form runs the scale backwards, which leaves the middle colour
// unchanged.
INSTANTIATE_TEST_SUITE_P(Table, ColorScale,
                         ::testing::Values(ScaleCase{"viridis", 0.0, 0x440154}, ScaleCase{"VIRIDIS", 0.0, 0x440154},
                                           ScaleCase{"Viridis", 0.5, 0x21908c}, ScaleCase{"viridis ", 0.5, 0x21908c},
                                           ScaleCase{"no-such-scale", 1.0, 0xfde725}, ScaleCase{"", 0.0, 0x440154},
                                           ScaleCase{"viridis", 0.125, 0x402a70}, ScaleCase{"greens", 1.0, 0x00441b},
                                           ScaleCase{"greens", 7.0, 0x00441b}, ScaleCase{"greens", -1.0, 0xf7fcf5},
                                           ScaleCase{"rdbu", 0.0, 0x053061}, ScaleCase{"rdbu_r", 0.0, 0x67001f},
                                           ScaleCase{"RdBu", 0.5, 0xf7f7f7}, ScaleCase{"rdbu_r", 0.5, 0xf7f7f7},
                                           ScaleCase{"turbo", 1.0, 0x7a0403}, ScaleCase{"plasma", 0.0, 0x0d0887},
                                           ScaleCase{"magma", 1.0, 0xfcfdbf},
                                           ScaleCase{"viridis", std::numeric_limits<double>::quiet_NaN(), 0x440154},
                                           ScaleCase{"blues", std::numeric_limits<double>::infinity(), 0x08306b}));

}  // namespace
