/*
 * Holds a decimal reader and a number writer to tables of worked values. A text must fit the
 * grammar from its first to its last character, so blanks, digit separators, hex and an exponent
 * without digits give no value. Writing is checked apart from reading and does not undo it:
 * 3.0000000001 is written as 3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "kit/numfmt.h"
#include "kit/numread.h"

namespace kit = tarn::kit;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

struct ReadCase {
    const char* text;
    // When false, value is not compared and the table just puts 0 there.
    bool reads;
    double value;
};

class TableDecimalRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TableDecimalRead, MatchesTheGrammar) {
    const ReadCase& c = GetParam();
    const std::optional<double> read = kit::read_decimal(c.text);
    // A mismatch ends the test here, so the fallback 0.0 below cannot pass for a number that was
    // read.
    ASSERT_EQ(read.has_value(), c.reads) << c.text;
    const double out = read.value_or(0.0);
    if (!c.reads) {
        return;
    } else if (std::isnan(c.value)) {
        // NaN equals nothing, itself included, so it needs its own check; its sign is not looked
        // at.
        EXPECT_TRUE(std::isnan(out)) << c.text;
    } else {
        EXPECT_EQ(out, c.value) << c.text;
        // 0.0 and -0.0 compare equal, so only the sign bit shows that -1e-400, too small for a
        // double, was read as -0.0.
        EXPECT_EQ(std::signbit(out), std::signbit(c.value)) << c.text;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, TableDecimalRead, ::testing::Values(
    ReadCase{"5", true, 5.0},           ReadCase{"1e3", true, 1000.0},     ReadCase{".5", true, 0.5},
    ReadCase{"5.", true, 5.0},          ReadCase{"+2.5", true, 2.5},       ReadCase{"-4e1", true, -40.0},
    ReadCase{"1E-2", true, 0.01},       ReadCase{"NaN", true, NAN},        ReadCase{"-Infinity", true, -INF},
    ReadCase{"inf", true, INF},         ReadCase{"iNf", true, INF},        ReadCase{"0.1", true, 0.1},
    ReadCase{"1e400", true, INF},       ReadCase{"-1e400", true, -INF},    ReadCase{"1e-400", true, 0.0},
    ReadCase{"-1e-400", true, -0.0},    ReadCase{"0.000e999999999999999999", true, 0.0},
    ReadCase{"123456789012345678901234567890e-10", true, 12345678901234567890.1234567890},
    ReadCase{"", false, 0},             ReadCase{" 1", false, 0},          ReadCase{"1 ", false, 0},
    ReadCase{"abc", false, 0},          ReadCase{".", false, 0},           ReadCase{"e5", false, 0},
    ReadCase{"1e", false, 0},           ReadCase{"1e+", false, 0},         ReadCase{"1_000", false, 0},
    ReadCase{"1,000", false, 0},        ReadCase{"0x10", false, 0},        ReadCase{"nan(1)", false, 0},
    ReadCase{"++1", false, 0},          ReadCase{"+", false, 0},           ReadCase{"infinit", false, 0}));
// clang-format on

struct TextCase {
    double value;
    const char* text;
};

class CellNumText : public ::testing::TestWithParam<TextCase> {};

// A value a hair beyond a whole number drops to it, 4e-10 to 0 and -2.0000000001 to -2, yet
// 2.9999999999999996, just short of one, keeps its digits. No exponent is written: 1e-7 gives
// 0.0000001 and 1e21 all its 22 digits. Minus zero loses its sign.
TEST_P(CellNumText, Writes) { EXPECT_EQ(kit::fmt_cell_num(GetParam().value), GetParam().text); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, CellNumText, ::testing::Values(
    TextCase{3.0, "3"},                       TextCase{3.0000000001, "3"},          TextCase{-2.0000000001, "-2"},
    TextCase{-0.0, "0"},                      TextCase{4e-10, "0"},                 TextCase{1e-10, "0"},
    TextCase{2.5, "2.5"},                     TextCase{0.1, "0.1"},                 TextCase{1e-7, "0.0000001"},
    TextCase{123456789.5, "123456789.5"},     TextCase{4611686018427387904.0, "4611686018427387904"},
    TextCase{1e20, "100000000000000000000"},  TextCase{1e21, "1000000000000000000000"},
    TextCase{2.9999999999999996, "2.9999999999999996"},
    TextCase{NAN, "NaN"},                     TextCase{INF, "inf"},                 TextCase{-INF, "-inf"}));
// clang-format on

}  // namespace
