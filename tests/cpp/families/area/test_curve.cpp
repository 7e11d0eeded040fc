// Area edges: straight segments, steps and the smooth curve through a point
// list, as path text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/plot/statistical/area/common.h"

namespace area = tarn::area;
using area::AreaStyle;
using area::Point;

namespace {

// One row of the table: the points handed to append_curve and the exact text it must add behind
// what is already there. name also becomes the test's name, so it may hold only letters, digits
// and underscores and must be unique.
struct CurveCase {
    const char* name;
    std::vector<Point> points;
    AreaStyle::Curve curve;
    std::string path;
};

class AreaCurve : public ::testing::TestWithParam<CurveCase> {};

// Straight and Steps first draw a line to the first point, while Smooth takes the pen to be there
// already and starts with the second. That is why one smooth point adds nothing.
TEST_P(AreaCurve, Continues) {
    std::string out = "M0,0";  // appended after what the path holds
    area::append_curve(out, GetParam().points, GetParam().curve);
    EXPECT_EQ(out, "M0,0" + GetParam().path) << GetParam().name;
}

// Steps turn halfway in x: from 56 to 70 the riser stands at 63. Smooth control points lie a sixth
// of the distance between a point's neighbours away from it, an end point standing in for its
// missing neighbour: 10 - (20 - 0) / 6 = 6.67. NaN is written as 0.00, and 1.005 as 1.00 because
// the nearest double lies just below it.
INSTANTIATE_TEST_SUITE_P(
    Table, AreaCurve,
    ::testing::Values(
        CurveCase{"straight", {{56, 200}, {70, 150}}, AreaStyle::Straight, " L56.00,200.00 L70.00,150.00"},
        CurveCase{"steps", {{56, 200}, {70, 150}}, AreaStyle::Steps,
                  " L56.00,200.00 L63.00,200.00 L63.00,150.00 L70.00,150.00"},
        CurveCase{"smooth", {{0, 0}, {10, 10}, {20, 0}}, AreaStyle::Smooth,
                  " C1.67,1.67 6.67,10.00 10.00,10.00 C13.33,10.00 18.33,1.67 20.00,0.00"},
        CurveCase{"smooth_two_points", {{0, 0}, {10, 10}}, AreaStyle::Smooth, " L10.00,10.00"},
        // A lower edge runs right to left by the same rules.
        CurveCase{"steps_reversed", {{70, 150}, {56, 200}}, AreaStyle::Steps,
                  " L70.00,150.00 L63.00,150.00 L63.00,200.00 L56.00,200.00"},
        CurveCase{"smooth_reversed", {{20, 0}, {10, 10}, {0, 0}}, AreaStyle::Smooth,
                  " C18.33,1.67 13.33,10.00 10.00,10.00 C6.67,10.00 1.67,1.67 0.00,0.00"},
        CurveCase{"negative_and_nan", {{-0.001, NAN}, {-3.254, 1.005}}, AreaStyle::Straight,
                  " L-0.00,0.00 L-3.25,1.00"},
        CurveCase{"one_point", {{1, 1}}, AreaStyle::Smooth, ""}, CurveCase{"none", {}, AreaStyle::Steps, ""}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

}  // namespace
