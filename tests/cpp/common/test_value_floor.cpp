// The floored value axis: ordinary data keep the family's floor, data whose
// marks the floor would press into the baseline take their own extent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/plot/statistical/common/value_floor.h"

namespace {

struct Case {
    const char* what;
    double top, bottom, floor, pixels;
    double expected;
};

constexpr double INF = std::numeric_limits<double>::infinity();

TEST(ValueFloor, KeepsTheFloorUnlessItHidesEveryMark) {
    const Case cases[] = {
        {"ordinary data above the floor", 42.0, 0.0, 1.0, 400, 42.0},
        {"small data still a few pixels tall", 0.05, 0.0, 1.0, 400, 1.0},
        {"all zero keeps the floor", 0.0, 0.0, 1.0, 400, 1.0},
        {"near 1e-9 runs to its own top", 2.55e-8, 0.0, 1.0, 400, 2.55e-8},
        {"just over a pixel keeps the floor", 0.003, 0.0, 1.0, 400, 1.0},
        {"just under a pixel takes its top", 0.002, 0.0, 1.0, 400, 0.002},
        {"tiny of both signs", 2e-9, -3e-9, 1.0, 300, 2e-9},
        {"tiny and all negative ends at its top, 0", 0.0, -3e-9, 1.0, 300, 0.0},
        {"a large negative bottom keeps the floor", 0.0, -50.0, 1.0, 300, 1.0},
        {"NaN top keeps what the floor gives", NAN, 0.0, 1.0, 400, NAN},
        {"infinite bottom keeps the floor", 1e-9, -INF, 1.0, 400, 1.0},
        {"no pixels known keeps the floor", 1e-9, 0.0, 1.0, NAN, 1.0},
        {"a plot of negative length keeps the floor", 0.5, 0.0, 1.0, -12, 1.0},
        {"a floor other than 1", 3e-7, 0.0, 5.0, 400, 3e-7},
    };
    for (const Case& c : cases) {
        const double got = tarn::common::floored_top(c.top, c.bottom, c.floor, c.pixels);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << c.what;
        } else {
            EXPECT_EQ(got, c.expected) << c.what;
        }
    }
}

TEST(ValueFloor, TheTallestMarkFillsAtLeastAPixel) {
    // Whatever the axis gives back, the largest magnitude is drawn a pixel or
    // more away from the baseline, or the axis is the floor's.
    for (double v : {1e-12, 1e-9, 4e-6, 1e-3, 0.1, 0.9, 3.0, 1e12}) {
        const double top = tarn::common::floored_top(v, 0.0, 1.0, 350);
        EXPECT_GE(v / top * 350, 1.0) << v;
    }
}

}  // namespace
