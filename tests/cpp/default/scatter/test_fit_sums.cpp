// The sums a canvas scatter carries for the fitted line and the correlation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/default/scatter/fit_sums.h"

namespace {

using Values = std::vector<double>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct SumsCase {
    const char* name;
    Values x;
    Values y;
    const char* attr;
};

class FitSumsOf : public ::testing::TestWithParam<SumsCase> {};

TEST_P(FitSumsOf, WritesThePointsWithAPlace) {
    const SumsCase& c = GetParam();
    std::string out;
    tarn::scatter::put_fit_attr(out, tarn::scatter::fit_sums(c.x, c.y));
    EXPECT_EQ(out, c.attr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FitSumsOf,
    ::testing::Values(
        // (1, 2), (2, 4), (3, 6): means 2 and 4, deviations -1, 0, 1 and -2, 0, 2.
        SumsCase{"line", {3, 1, 2}, {6, 2, 4}, " data-fit=\"3,2,4,2,4,8,1,3\""},
        // A point that is not a number, or infinite, on either axis takes no part.
        SumsCase{"gaps", {1, NaN, 2, 9, 3, Inf}, {2, 5, 4, NaN, 6, 1}, " data-fit=\"3,2,4,2,4,8,1,3\""},
        // Pairs up to the shorter list.
        SumsCase{"longer x", {1, 2, 3, 100}, {2, 4, 6}, " data-fit=\"3,2,4,2,4,8,1,3\""},
        // Far from 0 the deviations keep their spread: 1e9 + 1 and 1e9 + 3.
        SumsCase{"far", {1e9 + 1, 1e9 + 3}, {0, 1}, " data-fit=\"2,1000000002,0.5,2,1,0.5,1000000001,1000000003\""},
        SumsCase{"none", {NaN}, {1}, " data-fit=\"0,0,0,0,0,0,0,0\""}, SumsCase{"empty", {}, {}, " data-fit=\"0,0,0,0,0,0,0,0\""}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
