/*
 * Checks the geometry and clip-path helpers by exact result, with spline paths compared as whole
 * strings, so number rounding and spacing count as well as the points. The cases share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "services/plot/dashboard/geometry.h"
#include "services/plot/dashboard/html_util.h"

namespace {

using namespace tarn::dashboard;

struct SplineCase {
    Points pts;
    double tension;
    const char* path;
};

class DashboardCatmullRom : public ::testing::TestWithParam<SplineCase> {};

TEST_P(DashboardCatmullRom, PathThroughThePoints) {
    EXPECT_EQ(geometry::catmull_rom(GetParam().pts, GetParam().tension), GetParam().path);
}

// Control points lie a sixth of the neighbours' distance away, end points standing in for missing
// neighbours: for (0,0), (6,6), (12,0) the first segment ends with x control 6 - (12 - 0) / 6 = 4.
// Tension 0 puts them on the points.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardCatmullRom,
    ::testing::Values(SplineCase{{}, 1, ""}, SplineCase{{{1.005, -2}}, 1, "M 1.00,-2.00"},
                      SplineCase{{{0, 0}, {6, 0}}, 1, "M 0.00,0.00 C 1.00,0.00 5.00,0.00 6.00,0.00"},
                      SplineCase{{{0, 0}, {6, 6}, {12, 0}}, 1,
                                 "M 0.00,0.00 C 1.00,1.00 4.00,6.00 6.00,6.00 C 8.00,6.00 11.00,1.00 12.00,0.00"},
                      SplineCase{{{0, 0}, {6, 6}, {12, 0}}, 0,
                                 "M 0.00,0.00 C 0.00,0.00 6.00,6.00 6.00,6.00 C 6.00,6.00 12.00,0.00 12.00,0.00"},
                      SplineCase{{{NAN, 0}, {1e20, 0}}, 1,
                                 "M NaN,0.00 C NaN,0.00 NaN,0.00 100000000000000000000.00,0.00"}));

TEST(DashboardParsePts, KeepsTheFirstTwoNumbersOfLongEnoughLists) {
    // Lists with fewer than two numbers are dropped, not padded.
    EXPECT_EQ(geometry::parse_pts({{1, 2, 3}, {4}, {}, {5, 6}}), (Points{{1, 2}, {5, 6}}));
}

TEST(DashboardClipPath, ExactNamesOnly) {
    EXPECT_EQ(html_util::clip_path_css("circle"), "circle(50%)");
    EXPECT_EQ(html_util::clip_path_css("hex"), html_util::clip_path_css("hexagon"));
    EXPECT_EQ(html_util::clip_path_css("tri"), "polygon(50% 0%, 100% 100%, 0% 100%)");
    EXPECT_EQ(html_util::clip_path_css("pent"), "polygon(50% 0%, 100% 38%, 82% 100%, 18% 100%, 0% 38%)");
    EXPECT_EQ(html_util::clip_path_css("diamond"), "polygon(50% 0%, 100% 50%, 50% 100%, 0% 50%)");
    // Case and trailing blanks count, and an unknown name gives an empty string.
    for (const char* other : {"Circle", "circle ", "", "star"}) EXPECT_EQ(html_util::clip_path_css(other), "") << other;
}

}  // namespace
