// The shortest decimal texts of numbers with few decimals (the common case of
// page data), around the edges of that case: how many decimals, how large,
// signs, and numbers that only look short.
#include <gtest/gtest.h>

#include <string>

#include "kit/numfmt.h"

namespace {

using namespace tarn;

struct ShortCase {
    double value;
    const char* shortest;
    const char* json;
};

class ShortDecimal : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortDecimal, ShortestAndJsonForms) {
    const ShortCase& c = GetParam();
    EXPECT_EQ(kit::fmt_shortest(c.value), c.shortest);
    std::string json;
    kit::put_json_float(json, c.value);
    EXPECT_EQ(json, c.json);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShortDecimal,
    ::testing::Values(ShortCase{0.5, "0.5", "0.5"}, ShortCase{12.5, "12.5", "12.5"}, ShortCase{-0.25, "-0.25", "-0.25"},
                      ShortCase{1234.567, "1234.567", "1234.567"}, ShortCase{100.0, "100", "100.0"},
                      ShortCase{2.675, "2.675", "2.675"},
                      // Four decimals, and past four.
                      ShortCase{0.0001, "0.0001", "0.0001"}, ShortCase{0.00015, "0.00015", "0.00015"},
                      ShortCase{7e-5, "0.00007", "0.00007"}, ShortCase{99999.99995, "99999.99995", "99999.99995"},
                      // Sums that only look short.
                      ShortCase{0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
                      // Large values, where fewer decimals fit below 2^49.
                      ShortCase{56294995342.13125, "56294995342.13125", "56294995342.13125"},
                      ShortCase{5629499534213.125, "5629499534213.125", "5629499534213.125"},
                      ShortCase{562949953421311.5, "562949953421311.5", "562949953421311.5"},
                      ShortCase{1e14 + 0.5, "100000000000000.5", "100000000000000.5"},
                      // Zero keeps its sign.
                      ShortCase{-0.0, "-0", "-0.0"}));

}  // namespace
