// The drawing kit's density pieces: the padded value range and the Gaussian
// kernel estimate the density and ridgeline families share.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/gaussian_kernel.h"
#include "services/plot/statistical/common/padded_range.h"

namespace common = tarn::common;
namespace kit = tarn::kit;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct RangeCase {
    double smallest;
    double largest;
    double floor;
    double pad;  // the pad each side is expected to get
};

class PaddedRange : public ::testing::TestWithParam<RangeCase> {};

// The range follows from the pad as the sums fall in floating point; near a
// large value the span is as coarse as that value's spacing.
TEST_P(PaddedRange, PadsBothSides) {
    const RangeCase& c = GetParam();
    const common::PaddedRange r = common::padded_range(c.smallest, c.largest, c.floor, 0.12);
    EXPECT_DOUBLE_EQ(r.lo, c.smallest - c.pad);
    EXPECT_DOUBLE_EQ(r.hi, c.largest + c.pad);
    EXPECT_DOUBLE_EQ(r.span, (c.largest + c.pad) - (c.smallest - c.pad));
    EXPECT_GT(r.span, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PaddedRange,
    ::testing::Values(RangeCase{1, 3, 1e-12, 0.24},    // 12 % of the range on each side
                      RangeCase{1, 20, 1e-12, 2.28},
                      RangeCase{2, 2.5, 1e-12, 0.06},
                      // One value: the axis of equal values, a unit each way or a
                      // twentieth of the value where that is more.
                      RangeCase{5, 5, 1e-12, 0.5},
                      RangeCase{0, 0, 1e-12, 0.5},
                      RangeCase{4096, 4096, 1e-12, 4096 * 0.05},
                      RangeCase{-1e300, -1e300, 1e-12, 1e300 * 0.05},
                      RangeCase{1e7, 1e7, 1e-9, 1e7 * 0.05}));

// The pad of a box or violin axis: a share of the values' range, at least
// that share of a unit while the values still fill half the axis under it;
// values spread over less (near 1e-9) are padded by the share of their own
// range, as wider values are, where a unit's pad drew them flat.
struct SpreadCase {
    const char* name;
    double smallest;
    double largest;
    double fraction;
    double pad;
};

class SpreadPad : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadPad, OfTheValuesOwnRangeOrAUnit) {
    const SpreadCase& c = GetParam();
    EXPECT_DOUBLE_EQ(common::spread_pad(c.smallest, c.largest, c.fraction), c.pad);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpreadPad,
    ::testing::Values(SpreadCase{"wide", 10, 20, 0.06, 0.6}, SpreadCase{"huge", 1e12, 3e12, 0.06, 1.2e11},
                      // 0.2 of values under a pad of 0.06: they fill 62 % of the axis.
                      SpreadCase{"narrow_fills_half", 0.2, 0.4, 0.06, 0.06},
                      SpreadCase{"just_half", 0, 0.12, 0.06, 0.06},
                      SpreadCase{"tiny", 1e-8, 5e-8, 0.06, 0.06 * 4e-8},
                      SpreadCase{"tiny_signs", -3e-9, 2e-9, 0.08, 0.08 * 5e-9},
                      SpreadCase{"just_under_half", 0, 0.1, 0.06, 0.006},
                      // Ties, and values apart by less than 1e-9 of their size.
                      SpreadCase{"ties", 5, 5, 0.06, 0.06}, SpreadCase{"tiny_ties", 3e-9, 3e-9, 0.08, 0.08},
                      SpreadCase{"huge_near_ties", 1e12, 1e12 + 1e-4, 0.06, 0.06}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaddedRange, ValuesAllOneNumberReadApartOnTheirTicks) {
    // Six steps of the axis about one value read apart in two decimals at
    // any magnitude, where a range a billionth wide wrote them all alike.
    for (const double v : {-1.7, 0.0, 32.2, 1e12}) {
        const common::PaddedRange r = common::padded_range(v, v, 1e-12, 0.12);
        const kit::TickForm form = kit::tick_form(r.lo, r.hi, r.span / 6, kit::TickBase::TwoDecimals);
        std::vector<std::string> texts;
        for (int i = 0; i <= 6; ++i) {
            std::string t;
            kit::put_tick(t, r.lo + r.span * i / 6, form);
            texts.push_back(t);
        }
        for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_NE(texts[i], texts[i - 1]) << v;
    }
}

// One value (every value the same) takes the axis of equal values, a unit
// about it or a twentieth of it where that is more, whatever its size; a
// range wider than the floor is padded as it is.
TEST(PaddedRange, PadsOneValueByTheAxisOfEqualValues) {
    for (auto [smallest, largest, pad] : std::vector<std::array<double, 3>>{{5, 5, 0.5},
                                                                           {0, 0, 0.5},
                                                                           {32.2, 32.2, 32.2 * 0.05},
                                                                           {-1.7, -1.7, 0.5},
                                                                           {3e-9, 3e-9, 0.5},
                                                                           {-1e300, -1e300, 1e300 * 0.05},
                                                                           {2, 2 + 1e-13, 0.5},
                                                                           {1, 3, 0.24}}) {
        const common::PaddedRange r = common::padded_range(smallest, largest, 1e-12, 0.12);
        EXPECT_DOUBLE_EQ(r.lo, smallest - pad) << smallest;
        EXPECT_DOUBLE_EQ(r.hi, largest + pad) << smallest;
    }
    // Near the largest double the axis stays finite.
    const double big = std::numeric_limits<double>::max() / 1.05;
    const common::PaddedRange r = common::padded_range(big, big, 1e-12, 0.12);
    EXPECT_TRUE(std::isfinite(r.lo) && std::isfinite(r.hi));
    EXPECT_GT(r.span, 0.0);
}

TEST(GaussianKernel, SampleCount) {
    for (auto [n, stride, count] : std::vector<std::array<std::size_t, 3>>{
             {0, 1, 0}, {1, 1, 1}, {100, 2, 50}, {149, 2, 75}, {150, 3, 50}, {41, 2, 21}, {81, 3, 27}, {5, 0, 5}}) {
        EXPECT_EQ(common::sample_count(n, stride), count) << n << " / " << stride;
    }
}

TEST(GaussianKernel, RuleOfThumbBandwidth) {
    const std::vector<double> one{4};
    const std::vector<double> equal{7, 7, 7};
    const std::vector<double> with_nan{1, NaN, 3};
    const std::vector<double> two{1, 3};
    EXPECT_EQ(common::rule_of_thumb_bandwidth(one, 1), 1.0);
    EXPECT_EQ(common::rule_of_thumb_bandwidth(equal, 1), 1e-12);
    EXPECT_EQ(common::rule_of_thumb_bandwidth(with_nan, 1), 1e-12);
    EXPECT_DOUBLE_EQ(common::rule_of_thumb_bandwidth(two, 1), 1.06 * std::sqrt(2.0) * std::pow(2.0, -0.2));
    // Only the sampled values count: 1 and 3 of 1, 100, 3.
    const std::vector<double> strided{1, 100, 3};
    EXPECT_DOUBLE_EQ(common::rule_of_thumb_bandwidth(strided, 2), common::rule_of_thumb_bandwidth(two, 1));
}

TEST(GaussianKernel, CurveAndCutOff) {
    const std::vector<double> values{0};
    // At the value itself, at exactly four bandwidths and just inside.
    const std::vector<double> grid{0, 8, 7.999999, -8};
    const std::vector<double> curve = common::gaussian_curve(values, 1, 2.0, grid);
    const double c = (1.0 / 2.0) * common::INV_SQRT_2PI;
    EXPECT_DOUBLE_EQ(curve[0], c);
    EXPECT_EQ(curve[1], 0.0);
    EXPECT_NEAR(curve[2], std::exp(-8.0) * c, 1e-9);
    EXPECT_EQ(curve[3], 0.0);
    // No sampled value: zeros of the grid's length.
    EXPECT_EQ(common::gaussian_curve({}, 1, 1.0, grid), std::vector<double>(4, 0.0));
    // A value that is not a number adds no term.
    const std::vector<double> gappy{0, NaN};
    EXPECT_DOUBLE_EQ(common::gaussian_curve(gappy, 1, 2.0, grid)[0], (1.0 / (2 * 2.0)) * common::INV_SQRT_2PI);
}

}  // namespace
