// The value axis of bars that may run below zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/plot/statistical/common/bar_range.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(BarRange, HoldsEveryValueWithZeroOnATick) {
    struct Case {
        double least, most, top;
        int intervals;
        double lo, hi;
    };
    for (const Case& c : {
             // No negative value: the page's own axis, whatever the largest value.
             Case{0, 8, 8, 5, 0, 8},
             Case{NaN, 8, 8, 5, 0, 8},
             Case{2, 8, 8, 5, 0, 8},
             // Steps of 4: three below zero, two above.
             Case{-12, 8, 8, 5, -12, 8},
             // Steps of 2.5: two below, three above (4 steps below would need 2).
             Case{-5, 7, 7, 5, -5, 7.5},
             // Only negative values: the axis ends at 0.
             Case{-12, -3, 1, 5, -12, 0},
             // Two steps below zero (of 2e12 / 3) beat one of 1e12.
             Case{-1e12, 2e12, 2e12, 5, -2e12 / 3 * 2, 2e12},
             // Six steps, one of them below zero.
             Case{-1, 5, 5, 6, -1, 5},
         }) {
        const tarn::common::BarRange r = tarn::common::bar_range(c.least, c.most, c.top, c.intervals);
        EXPECT_DOUBLE_EQ(r.lo, c.lo) << c.least << " " << c.most;
        EXPECT_DOUBLE_EQ(r.hi, c.hi) << c.least << " " << c.most;
        EXPECT_EQ(r.below_zero(), c.least < 0);
        if (r.below_zero()) {
            // 0 stands on a tick: a whole number of steps above the bottom.
            const double steps = -r.lo / (r.span() / c.intervals);
            EXPECT_NEAR(steps, std::round(steps), 1e-9);
        }
    }
}

}  // namespace
