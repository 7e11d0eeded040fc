// Labels read as numbers: plain decimal syntax only.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "kit/numread.h"

namespace {

struct ReadCase {
    std::string text;
    std::optional<double> value;  // nullopt: not a number; NaN: reads as NaN
};

class ReadDecimalAsLabel : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadDecimalAsLabel, Text) {
    const ReadCase& c = GetParam();
    const std::optional<double> got = tarn::kit::read_decimal(c.text);
    // Stops the test on a mismatch, so once got is known to hold a number below, c.value holds one
    // too and can be dereferenced.
    ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
    if (!got) return;
    // NaN compares unequal to itself, so an equality check would fail even on the right answer.
    if (std::isnan(*c.value)) {
        EXPECT_TRUE(std::isnan(*got)) << c.text;
    } else {
        // Compared without tolerance: "1.5E-2" has to give the very double that the literal 0.015
        // does.
        EXPECT_EQ(*got, *c.value) << c.text;
        // -0.0 == 0.0 holds, so only the sign bit shows that "-0" kept its minus.
        EXPECT_EQ(std::signbit(*got), std::signbit(*c.value)) << c.text;
    }
}

const double INF = INFINITY;

// Out-of-range exponents still count as numbers: "1e999" is expected as infinity and "1e-999" as
// zero. A numeric start is not enough, as "3 " and "1.2.3" expect nullopt.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDecimalAsLabel,
    ::testing::Values(ReadCase{"1", 1.0}, ReadCase{"2.5", 2.5}, ReadCase{"-3", -3.0}, ReadCase{"+4", 4.0},
                      ReadCase{"1e3", 1000.0}, ReadCase{"1.5E-2", 0.015}, ReadCase{"2e+2", 200.0}, ReadCase{".5", 0.5},
                      ReadCase{"5.", 5.0}, ReadCase{"-0", -0.0}, ReadCase{"inf", INF}, ReadCase{"-Infinity", -INF},
                      ReadCase{"+INF", INF}, ReadCase{"NaN", NAN}, ReadCase{"nan", NAN}, ReadCase{"1e999", INF},
                      ReadCase{"-1e999", -INF}, ReadCase{"1e-999", 0.0}, ReadCase{"0.000e999", 0.0},
                      ReadCase{"x", std::nullopt}, ReadCase{" 3", std::nullopt}, ReadCase{"3 ", std::nullopt},
                      ReadCase{"", std::nullopt}, ReadCase{"+", std::nullopt}, ReadCase{".", std::nullopt},
                      ReadCase{"1e", std::nullopt}, ReadCase{"1e+", std::nullopt}, ReadCase{"++1", std::nullopt},
                      ReadCase{"0x10", std::nullopt}, ReadCase{"nan(1)", std::nullopt}, ReadCase{"infin", std::nullopt},
                      ReadCase{"1,5", std::nullopt}, ReadCase{"1.2.3", std::nullopt}));

}  // namespace
