/*
 * Checks two writers of SVG text, one for arrowhead polygons and one for smooth curve paths, by
 * comparing the exact characters they produce. Both append to a string the caller owns, which is
 * why some tests start from a non-empty one. Arrowheads are written with two decimals, curves in
 * whole numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/common/curves.h"

namespace common = tarn::common;
using Points = std::vector<common::CurvePoint>;

namespace {

// The two base corners lie 10 back from the tip, half a radian to either side of the angle: 10 cos
// 0.5 = 8.78 and 10 sin 0.5 = 4.79, hence 91.22 and 50 ± 4.79.
TEST(Arrowhead, PointsAlongTheAngle) {
    std::string out = "<g>";
    common::push_arrowhead(out, "#333", 100, 50, 0, 10);
    EXPECT_EQ(out, "<g><polygon points=\"100.00,50.00 91.22,54.79 91.22,45.21\" fill=\"#333\"/>");
}

TEST(Arrowhead, DownThePage) {
    std::string out;
    common::push_arrowhead(out, "red", 0, 0, std::acos(-1.0) / 2, 10);
    // Pointing down: the base lies above the tip.
    EXPECT_EQ(out, "<polygon points=\"0.00,0.00 -4.79,-8.78 4.79,-8.78\" fill=\"red\"/>");
}

struct TwoDecimalCase {
    double x;
    double y;
    const char* tip;
};

class ArrowheadTip : public ::testing::TestWithParam<TwoDecimalCase> {};
TEST_P(ArrowheadTip, TwoDecimalForm) {
    std::string out;
    common::push_arrowhead(out, "#000", GetParam().x, GetParam().y, 0, 0);
    // Position 16 is the quote that opens the points, so the search passes the space after
    // "<polygon" and stops at the one ending the first point.
    EXPECT_EQ(out.substr(0, out.find(' ', 16)), std::string("<polygon points=\"") + GetParam().tip);
}
// Halves round away from zero, 0.125 to 0.13. A value below zero keeps its sign even as -0.00, but
// negative zero and NaN are written 0.00.
INSTANTIATE_TEST_SUITE_P(Table, ArrowheadTip,
                         ::testing::Values(TwoDecimalCase{-0.004, 2, "-0.00,2.00"},
                                           TwoDecimalCase{12.345, 0.125, "12.35,0.13"},
                                           TwoDecimalCase{-0.5, 3, "-0.50,3.00"},
                                           TwoDecimalCase{std::nan(""), -0.0, "0.00,0.00"}));

TEST(Arrowhead, ColourIsWrittenUnchanged) {
    std::string out;
    common::push_arrowhead(out, "rgba(0,0,0,.5)", 0, 0, 0, 1);
    EXPECT_NE(out.find("fill=\"rgba(0,0,0,.5)\"/>"), std::string::npos);
}

struct CurveCase {
    Points points;
    double tension;
    const char* path;
};

class CatmullRom : public ::testing::TestWithParam<CurveCase> {};
TEST_P(CatmullRom, PathData) {
    std::string path = "d=";
    common::catmull_rom_path(path, GetParam().points, GetParam().tension);
    EXPECT_EQ(path, std::string("d=") + GetParam().path);
}
// Control points lie a sixth of the distance between the neighbouring points away, times the
// tension, with fractions cut toward zero: 10 - 20 / 6 = 6.67 gives 6. An end point stands in for
// its own missing neighbour. Tension is held to 0..1 with NaN as 0, and fewer than two points
// append nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CatmullRom,
    ::testing::Values(CurveCase{{{0, 0}, {10, 0}, {20, 10}}, 1, "M 0 0 C 1 0 6 -1 10 0 C 13 1 18 8 20 10"},
                      CurveCase{{{0, 0}, {10, 0}, {20, 10}}, 0, "M 0 0 C 0 0 10 0 10 0 C 10 0 20 10 20 10"},
                      CurveCase{{{0, 0}, {10, 0}, {20, 10}}, 7, "M 0 0 C 1 0 6 -1 10 0 C 13 1 18 8 20 10"},
                      CurveCase{{{0, 0}, {10, 0}, {20, 10}}, -2, "M 0 0 C 0 0 10 0 10 0 C 10 0 20 10 20 10"},
                      CurveCase{{{0, 0}, {10, 0}, {20, 10}}, std::nan(""), "M 0 0 C 0 0 10 0 10 0 C 10 0 20 10 20 10"},
                      CurveCase{{{0, 0}, {60, 30}}, 1, "M 0 0 C 10 5 50 25 60 30"}, CurveCase{{{-5, 7}}, 1, ""},
                      CurveCase{{}, 1, ""}));

TEST(CatmullRom, ExtremeCoordinatesSaturate) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // Neighbours here differ by 4294967295, more than 32 signed bits hold, yet the end points must
    // be written unchanged.
    const Points points{{lo, 0}, {hi, 0}, {lo, 0}};
    std::string path;
    common::catmull_rom_path(path, points, 1);
    EXPECT_EQ(path.rfind("M -2147483648 0 C ", 0), 0u);
    EXPECT_NE(path.find(" 2147483647 0 C "), std::string::npos);
}

}  // namespace
