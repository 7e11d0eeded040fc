// The three-decimal form of fitted coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/numfmt.h"

namespace {

struct Fixed3Case {
    double value;
    const char* text;
};

// Holds no state of its own; it only hands a table row to the test body, so a wrong row fails
// alone and the others still run.
class Fixed3 : public ::testing::TestWithParam<Fixed3Case> {};

TEST_P(Fixed3, Value) {
    // A fresh string for every row, so the comparison sees the text of this one value.
    std::string out;
    tarn::kit::put_fixed3(out, GetParam().value);
    EXPECT_EQ(out, GetParam().text);
}

// 0.0005 becomes 0.001 because its nearest double lies just above the half. A negative value that
// rounds to zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(Values, Fixed3,
                         ::testing::Values(Fixed3Case{2, "2.000"}, Fixed3Case{-1, "-1.000"},
                                           Fixed3Case{0.0005, "0.001"},
                                           // 0.0625 * ... : exact binary ties go to the even digit
                                           Fixed3Case{0.0625, "0.062"}, Fixed3Case{0.1875, "0.188"},
                                           // 1.0005 is stored just below the tie
                                           Fixed3Case{1.0005, "1.000"}, Fixed3Case{-0.0001, "-0.000"},
                                           Fixed3Case{-0.0, "-0.000"}, Fixed3Case{1e20, "100000000000000000000.000"},
                                           Fixed3Case{NAN, "NaN"}, Fixed3Case{INFINITY, "inf"},
                                           Fixed3Case{-INFINITY, "-inf"}));

}  // namespace
