// The running extent of the point charts' scales.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "services/plot/statistical/common/extent.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

TEST(Extent, ExtremesAndSpan) {
    struct Case {
        std::vector<double> values;
        double lo, hi, span;
    };
    for (const Case& c : {
             Case{{3, -1, 2}, -1, 3, 4},
             // A NaN never becomes an extreme, wherever it stands.
             Case{{NaN, 5, NaN, 2}, 2, 5, 3},
             // Equal values: the span floor.
             Case{{7, 7}, 7, 7, 1e-9},
             Case{{-INF, 1}, -INF, 1, INF},
         }) {
        tarn::common::Extent e;
        for (double v : c.values) e.add(v);
        EXPECT_EQ(e.lo, c.lo);
        EXPECT_EQ(e.hi, c.hi);
        EXPECT_EQ(e.span(), c.span);
    }
    // Nothing added, or only NaN: (+inf, -inf), whose span is the floor.
    tarn::common::Extent none;
    none.add(NaN);
    EXPECT_EQ(none.lo, INF);
    EXPECT_EQ(none.hi, -INF);
    EXPECT_EQ(none.span(0.5), 0.5);
}

}  // namespace
