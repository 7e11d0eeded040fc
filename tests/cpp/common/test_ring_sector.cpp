// The path of a ring's slot: the short and the long way round, and the whole
// turn drawn as a ring with its hole.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "services/plot/statistical/common/ring_sector.h"

namespace {

constexpr double PI = std::numbers::pi;

TEST(RingSector, Paths) {
    struct Case {
        const char* what;
        double inner, outer, a0, a1;
        const char* d;
    };
    // Around (100, 100) with y growing downwards, the quarter turn runs its inner arc from (110,
    // 100) to (100, 110), steps out to (100, 120) and returns with the opposite sweep flag. A
    // whole turn is written as two half arcs per circle, because SVG drops an arc whose two ends
    // coincide; the inner circle runs backwards so that the nonzero fill rule leaves the hole
    // empty.
    for (const Case& c : {
             Case{"a quarter turn", 10, 20, 0, PI / 2,
                  "M110.00,100.00A10.00,10.00 0 0,1 100.00,110.00L100.00,120.00A20.00,20.00 0 0,0 120.00,100.00Z"},
             Case{"three quarters: both arcs the long way", 10, 20, 0, 1.5 * PI,
                  "M110.00,100.00A10.00,10.00 0 1,1 100.00,90.00L100.00,80.00A20.00,20.00 0 1,0 120.00,100.00Z"},
             Case{"a whole turn from the top: the outer circle on, the inner one back", 10, 20, -PI / 2, 1.5 * PI,
                  "M100.00,80.00A20.00,20.00 0 1,1 100.00,120.00A20.00,20.00 0 1,1 100.00,80.00Z"
                  "M100.00,90.00A10.00,10.00 0 1,0 100.00,110.00A10.00,10.00 0 1,0 100.00,90.00Z"},
             Case{"a whole turn about no hole", 0, 20, 0, 2 * PI,
                  "M120.00,100.00A20.00,20.00 0 1,1 80.00,100.00A20.00,20.00 0 1,1 120.00,100.00Z"},
         }) {
        std::string d;
        tarn::common::put_ring_sector(d, 100, 100, c.inner, c.outer, c.a0, c.a1);
        EXPECT_EQ(d, c.d) << c.what;
    }
}

}  // namespace
