// The value axis of bars that may run below zero, by the table of cases the
// page scripts' copy of the rule answers as well (tests/data/bar_ranges.tsv,
// tests/browser/test_browser_signed_bars.py).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "services/plot/statistical/common/bar_range.h"
#include "support/table_file.h"

namespace {

struct Case {
    std::string text;
    double least, most, top;
    int intervals;
    double lo, hi;
};

// "nan" reads as NaN, every other piece as a decimal number.
double number(const std::string& piece) { return piece == "nan" ? NAN : std::stod(piece); }

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const auto& [given, axis] : tarn::test::table_rows(TARN_BAR_RANGES)) {
        std::istringstream in(given), answer(axis);
        std::string least, most, top, lo, hi;
        int intervals = 0;
        in >> least >> most >> top >> intervals;
        answer >> lo >> hi;
        out.push_back({given, number(least), number(most), number(top), intervals, number(lo), number(hi)});
    }
    return out;
}

TEST(BarRange, HoldsEveryValueWithZeroOnATick) {
    const std::vector<Case> table = cases();
    ASSERT_FALSE(table.empty());
    for (const Case& c : table) {
        const tarn::common::BarRange r = tarn::common::bar_range(c.least, c.most, c.top, c.intervals);
        EXPECT_DOUBLE_EQ(r.lo, c.lo) << c.text;
        EXPECT_DOUBLE_EQ(r.hi, c.hi) << c.text;
        EXPECT_EQ(r.below_zero(), c.least < 0) << c.text;
        if (r.below_zero()) {
            // 0 stands on a tick: a whole number of steps above the bottom.
            const double steps = -r.lo / (r.span() / c.intervals);
            EXPECT_NEAR(steps, std::round(steps), 1e-9) << c.text;
        }
    }
}

TEST(BarRange, TheTickAtZeroReadsZero) {
    // Three steps of 13/12 up from -3.25 land within rounding of 0: that tick is 0.
    const tarn::common::BarRange r = tarn::common::bar_range(-3.25, 2, 2, 5);
    EXPECT_EQ(tarn::common::axis_value(r.lo, r.span(), 0.6), 0.0);
    EXPECT_DOUBLE_EQ(tarn::common::axis_value(r.lo, r.span(), 0.2), r.lo + 0.2 * r.span());
    EXPECT_DOUBLE_EQ(tarn::common::axis_value(0, 8, 0.5), 4.0);
}

}  // namespace
