// The point markers: every shape, its aliases, the smallest size and the
// number forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/plot/statistical/common/marker.h"

namespace {

using tarn::common::draw_marker;

// The shape is passed to draw_marker as written; the text is exactly what that call must append.
struct MarkerCase {
    std::string shape;
    std::string text;
};

class MarkerShape : public ::testing::TestWithParam<MarkerCase> {};

// Ends the filled shapes. Plus and cross go without it, since their expected text puts the stroke
// on a group of two lines and writes neither fill nor opacity.
const std::string TAIL = R"( fill="#636efa" fill-opacity="0.78" stroke="#636efa" stroke-width="1.00"/>)";

TEST_P(MarkerShape, AtCentre100And200Size5) {
    // Starting from a non-empty string shows that the marker is appended and what the caller had
    // already written stays.
    std::string out = "x";
    draw_marker(out, GetParam().shape, 100, 200, 5, 1, 0.78, "636efa", "636efa");
    EXPECT_EQ(out, "x" + GetParam().text) << GetParam().shape;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MarkerShape,
    ::testing::Values(
        MarkerCase{"circle", R"(<circle cx="100" cy="200" r="5.00")" + TAIL},
        MarkerCase{"square", R"(<rect x="96" y="196" width="8" height="8")" + TAIL},
        MarkerCase{"diamond", R"(<polygon points="100,194 106,200 100,206 94,200")" + TAIL},
        MarkerCase{"triangle", R"(<polygon points="100,194 106,206 94,206")" + TAIL},
        MarkerCase{"triangle-down", R"(<polygon points="94,194 106,194 100,206")" + TAIL},
        MarkerCase{
            "star",
            R"(<polygon points="100,194 101,198 106,198 102,200 103,205 100,202 97,205 98,200 94,198 99,198")" + TAIL},
        MarkerCase{"plus",
                   R"(<g stroke="#636efa" stroke-width="1.50" stroke-linecap="round">)"
                   R"(<line x1="94" y1="200" x2="106" y2="200"/><line x1="100" y1="194" x2="100" y2="206"/></g>)"},
        MarkerCase{"cross",
                   R"(<g stroke="#636efa" stroke-width="1.50" stroke-linecap="round">)"
                   R"(<line x1="95" y1="195" x2="105" y2="205"/><line x1="95" y1="205" x2="105" y2="195"/></g>)"},
        // aliases, and names that are none
        MarkerCase{"o", R"(<circle cx="100" cy="200" r="5.00")" + TAIL},
        MarkerCase{"s", R"(<rect x="96" y="196" width="8" height="8")" + TAIL},
        MarkerCase{"D", R"(<polygon points="100,194 106,200 100,206 94,200")" + TAIL},
        MarkerCase{"d", R"(<polygon points="100,194 106,200 100,206 94,200")" + TAIL},
        MarkerCase{"^", R"(<polygon points="100,194 106,206 94,206")" + TAIL},
        MarkerCase{"triangle-up", R"(<polygon points="100,194 106,206 94,206")" + TAIL},
        MarkerCase{"v", R"(<polygon points="94,194 106,194 100,206")" + TAIL},
        MarkerCase{
            "*",
            R"(<polygon points="100,194 101,198 106,198 102,200 103,205 100,202 97,205 98,200 94,198 99,198")" + TAIL},
        MarkerCase{"+", R"(<g stroke="#636efa" stroke-width="1.50" stroke-linecap="round">)"
                        R"(<line x1="94" y1="200" x2="106" y2="200"/><line x1="100" y1="194" x2="100" y2="206"/></g>)"},
        MarkerCase{"x", R"(<g stroke="#636efa" stroke-width="1.50" stroke-linecap="round">)"
                        R"(<line x1="95" y1="195" x2="105" y2="205"/><line x1="95" y1="205" x2="105" y2="195"/></g>)"},
        MarkerCase{"X", R"(<circle cx="100" cy="200" r="5.00")" + TAIL},
        MarkerCase{"Circle", R"(<circle cx="100" cy="200" r="5.00")" + TAIL},
        MarkerCase{"hexagon", R"(<circle cx="100" cy="200" r="5.00")" + TAIL},
        MarkerCase{"", R"(<circle cx="100" cy="200" r="5.00")" + TAIL}));

// Zero, a fraction, a negative size and NaN must all draw as size 1, so a point never vanishes.
// NaN fails every ordered comparison, so a floor written the wrong way round would let it through.
TEST(Marker, SmallSizesDrawTheSmallestMarker) {
    for (double size : {0.0, 0.5, -3.0, static_cast<double>(NAN)}) {
        std::string circle, square, star;
        draw_marker(circle, "circle", 0, 0, size, 1, 1, "000000", "000000");
        draw_marker(square, "square", 0, 0, size, 1, 1, "000000", "000000");
        draw_marker(star, "star", 0, 0, size, 1, 1, "000000", "000000");
        EXPECT_NE(circle.find(R"(r="1.00")"), std::string::npos) << size;
        EXPECT_NE(square.find(R"(x="0" y="0" width="1" height="1")"), std::string::npos) << size;
        // Offsets are cut towards zero, so at this size the star's inner points all fall on the
        // centre and only the outer ones still show.
        EXPECT_NE(star.find(R"(points="0,-1 0,0 1,0 0,0 0,1 0,0 0,1 0,0 -1,0 0,0")"), std::string::npos) << size;
    }
}

TEST(Marker, ProductsAreTruncatedAndNumbersUseTheirForms) {
    std::string out;
    // The fill colour comes before the stroke colour, and two different ones would reveal a swap.
    // Opacity 0.125 is exact in binary, and its tie is written as 0.13.
    draw_marker(out, "diamond", 0, 0, 3.3, 2.25, 0.125, "abcdef", "123456");
    EXPECT_EQ(
        out,
        R"(<polygon points="0,-4 4,0 0,4 -4,0" fill="#abcdef" fill-opacity="0.13" stroke="#123456" stroke-width="2.25"/>)");
    out.clear();
    // Offset and side are truncated separately: the square starts at -5 but is 11 wide, not 10. A
    // NaN opacity is written as 0.00, so the attribute stays a valid number.
    draw_marker(out, "square", 0, 0, 7, 0, NAN, "abcdef", "abcdef");
    EXPECT_EQ(
        out,
        R"(<rect x="-5" y="-5" width="11" height="11" fill="#abcdef" fill-opacity="0.00" stroke="#abcdef" stroke-width="0.00"/>)");
    out.clear();
    // A NaN stroke width takes the 1.50 floor of the line shapes. With arms of 6 around (-5, -7),
    // x runs from -11 to 1 and y from -13 to -1.
    draw_marker(out, "plus", -5, -7, 5, NAN, 1, "abcdef", "abcdef");
    EXPECT_EQ(
        out,
        R"(<g stroke="#abcdef" stroke-width="1.50" stroke-linecap="round"><line x1="-11" y1="-7" x2="1" y2="-7"/><line x1="-5" y1="-13" x2="-5" y2="-1"/></g>)");
    out.clear();
    // A width above the floor is kept as given.
    draw_marker(out, "cross", 0, 0, 5, 2.25, -0.001, "abcdef", "abcdef");
    EXPECT_NE(out.find(R"(stroke-width="2.25")"), std::string::npos);
}

TEST(Marker, ExtremeCentresWrapInsteadOfOverflowing) {
    std::string out;
    // The lowest int is written as a difference because 2147483648 does not fit a 32-bit int. Only
    // the start of the element is checked, so the wrapped coordinates are not pinned.
    draw_marker(out, "square", 2147483647, -2147483647 - 1, 1e300, 1, 1, "000000", "000000");
    EXPECT_NE(out.find("<rect x=\""), std::string::npos);
}

}  // namespace
